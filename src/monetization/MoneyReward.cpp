/*
 * Shows a money amount after a dollar sign and, on claim, runs the base claim before crediting the
 * wallet.
 */
#include "monetization/MoneyReward.h"

#include "core/IdleLevelDataManager.h"
#include "platform/ui/Text.h"

void MoneyReward::OnStart() {
    if (rewardText) rewardText->text = "$" + IdleLevelDataManager::ConvertToKFormat(float(rewardAmount));
}

void MoneyReward::GetReward() {
    RewardBaseClass::GetReward();
    if (IdleLevelDataManager* wallet = IdleLevelDataManager::Instance()) wallet->MoneyCollected(rewardAmount);
}
