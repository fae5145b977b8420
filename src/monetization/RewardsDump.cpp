/*
 * Builds a JSON snapshot of the reward features by finding one live component of each kind in the
 * active scene and reading its public state. DumpRewards does the lookups and passes what it finds
 * to one helper per feature. Saved values are read from Prefs rather than from the components, so
 * the dump shows what is stored at that moment. Nothing is changed on the way.
 */
#include "monetization/RewardsDump.h"

#include <cmath>

#include "monetization/DailyBonus.h"
#include "monetization/FreeRewardManager.h"
#include "monetization/MoneyReward.h"
#include "monetization/OfflineTimeReward.h"
#include "monetization/TicketReward.h"
#include "platform/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

using nlohmann::json;

namespace {

// The first match in object order wins. Objects that are merely inactive still count, so a feature
// with a closed panel is found, but the persistent scene is not searched.
template <class T> T* FindInActiveScene(engine::Runtime& runtime) {
    for (const auto& object : runtime.activeScene().objects())
        if (!object->destroyed())
            if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
}

// A key that was never saved gives null, which keeps it distinct from a saved empty string.
json Saved(const char* key) { return engine::Prefs::HasKey(key) ? json(engine::Prefs::GetString(key)) : json(nullptr); }

json RowReward(const RewardBaseClass& reward) {
    // A reward that is neither money nor tickets keeps this empty object and so reports only its
    // state and wait.
    json entry = json::object();
    if (const auto* money = dynamic_cast<const MoneyReward*>(&reward)) entry = {{"kind", "money"}, {"amount", money->rewardAmount}};
    if (const auto* tickets = dynamic_cast<const TicketReward*>(&reward)) entry = {{"kind", "tickets"}, {"amount", tickets->ticketAmount}};
    // The state is read from what the tile shows. The button is tested first, so a tile with both
    // button and mark active counts as claimable. activeSelf ignores the parents, so closing the
    // panel does not change the answer.
    const char* state = reward.getButton && reward.getButton->activeSelf()  ? "claimable"
                        : reward.getImage && reward.getImage->activeSelf() ? "claimed"
                                                                            : "waiting";
    entry["state"] = state;
    entry["wait"] = reward.TimeToMoveNextReward;
    return entry;
}

json FreeRewards(const FreeRewardManager& row) {
    json rewards = json::array();
    // Null entries are left out, so a position in the dump can differ from the index in the row.
    for (const RewardBaseClass* reward : row.rewards)
        if (reward) rewards.push_back(RowReward(*reward));
    return {{"date", row.dateString},
            {"claimedToday", row.ClaimedToday()},
            {"rewards", std::move(rewards)},
            {"countingDown", row.IsCountingDown()},
            {"secondsLeft", row.IsCountingDown() ? json(std::floor(row.SecondsLeft())) : json(nullptr)},
            {"timer", row.IsCountingDown() && row.timerText ? json(row.timerText->text) : json(nullptr)},
            {"nextUnlock", Saved(FreeRewardManager::nextTime)},
            {"panelOpen", row.gameObject()->transform()->Find("Panel") &&
                              row.gameObject()->transform()->Find("Panel")->gameObject()->activeSelf()}};
}

json Daily(const DailyBonus& bonus) {
    return {{"offered", bonus.IsOffered()}, {"daily", bonus.daily}, {"previousDay", bonus.saveDay}};
}

json TimeAway(const OfflineTimeReward& away) {
    // An open panel alone is not an offer; there must also be an amount above zero to pay.
    bool offered = away.offlineRewardPanel && away.offlineRewardPanel->activeSelf() && away.currentPayAmount > 0;
    return {{"offered", offered}, {"amount", away.currentPayAmount}, {"lastSeen", Saved(OfflineTimeReward::LAST_LOGIN_KEY)}};
}

}  // namespace

json DumpRewards(engine::Runtime& runtime) {
    const FreeRewardManager* row = FindInActiveScene<FreeRewardManager>(runtime);
    const DailyBonus* bonus = FindInActiveScene<DailyBonus>(runtime);
    const OfflineTimeReward* away = FindInActiveScene<OfflineTimeReward>(runtime);
    return {{"freeRewards", row ? FreeRewards(*row) : json(nullptr)},
            {"dailyBonus", bonus ? Daily(*bonus) : json(nullptr)},
            {"timeAway", away ? TimeAway(*away) : json(nullptr)}};
}
