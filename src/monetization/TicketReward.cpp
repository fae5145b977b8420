/*
 * Shows the ticket count as the reward's text and, once the base class has run its part, credits
 * it to the wallet if there is one.
 */
#include "monetization/TicketReward.h"

#include <string>

#include "core/IdleLevelDataManager.h"
#include "platform/ui/Text.h"

void TicketReward::OnStart() {
    if (rewardText) rewardText->text = std::to_string(ticketAmount);
}

void TicketReward::GetReward() {
    RewardBaseClass::GetReward();
    if (IdleLevelDataManager* wallet = IdleLevelDataManager::Instance()) wallet->TicketBought(ticketAmount);
}
