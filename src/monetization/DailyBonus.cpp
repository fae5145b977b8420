#include "monetization/DailyBonus.h"

#include <algorithm>

#include "monetization/RewardBaseClass.h"
#include "platform/clock/WallClock.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

using engine::Prefs;

namespace {
constexpr float closeSeconds = 1.5f;
}

// A saved count below zero reads as no day claimed, so that it names a day of the panel.
void DailyBonus::OnStart() {
    saveDay = Prefs::GetInt(saveDayKey, 0);
    int day = engine::WallClock::UtcNow().Day();
    Prefs::SetInt(saveDayKey, day);
    daily = std::max(0, Prefs::GetInt(dailyKey, 0));
    if (day == saveDay) {
        if (dailyBonusPanel) dailyBonusPanel->SetActive(false);
        return;
    }
    // Past the last claimable day the panel would open with nothing to claim.
    if (daily > lastClaimableDay && dailyBonusPanel) dailyBonusPanel->SetActive(false);
    if (daily > lastTintedDay) return;
    for (int i = 0; i < int(dayTakenImage.size()); ++i) {
        if (!dayTakenImage[i]) continue;
        if (i < daily) dayTakenImage[i]->color = taken;
        if (i == daily) dayTakenImage[i]->color = beingTaken;
    }
    Prefs::SetInt(dailyKey, daily);
}

bool DailyBonus::IsOffered() const {
    return dailyBonusPanel && dailyBonusPanel->activeInHierarchy() && !claimedThisStart && daily >= 0 &&
           daily <= lastClaimableDay;
}

// One claim per start: the panel takes a moment to close and a second press on its way out would
// count another day.
void DailyBonus::ClaimBonus() {
    if (!IsOffered()) return;
    claimedThisStart = true;
    if (giftImageClose) giftImageClose->SetActive(false);
    if (giftImageOpen) giftImageOpen->SetActive(true);
    if (daily < int(dayGifts.size()) && dayGifts[daily]) dayGifts[daily]->GetReward();
    engine::SceneObject* panel = dailyBonusPanel;
    engine::Tweens::Scale(panel->transform(), 0.0f, closeSeconds)
        .SetEase(engine::Ease::InOutElastic)
        .OnComplete([panel] { panel->SetActive(false); });
    daily += 1;
    Prefs::SetInt(dailyKey, daily);
}
