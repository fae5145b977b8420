#include "monetization/FreeRewardManager.h"

#include <algorithm>
#include <cstdio>

#include "core/EventManager.h"
#include "monetization/AdvertisementManager.h"
#include "monetization/RewardBaseClass.h"
#include "platform/clock/Culture.h"
#include "platform/clock/DateTime.h"
#include "platform/clock/WallClock.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

using engine::Prefs;

namespace {

// Minutes and seconds of what is left; whole hours are not shown.
std::string CountdownText(float seconds) {
    long whole = long(std::max(0.0f, seconds));
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld", (whole / 60) % 60, whole % 60);
    return text;
}

}  // namespace

void FreeRewardManager::OnActivate() {
    if (EventManager* hub = EventManager::Instance()) subscriptions.Add(hub->OnFreeRewardDaily, this, &FreeRewardManager::AdCallback);
    // A countdown stopped by a deactivation carries on from the saved unlock time.
    if (hasStarted() && ClaimedToday() < int(rewards.size()) && Prefs::HasKey(nextTime)) CalculateFutureTime(ClaimedToday());
}

void FreeRewardManager::OnDeactivate() {
    subscriptions.Clear();
    timerRoutine = {};
    counting = false;
}

void FreeRewardManager::OnStart() {
    dateFormat = std::string(engine::Culture::Current().shortDatePattern) + " HH:mm:ss";
    for (RewardBaseClass* reward : rewards)
        if (reward) reward->OnRewardGet.AddListener(this, &FreeRewardManager::MoveOnNextReward);
    dateString = engine::WallClock::Now().ToString(dateKeyFormat);
    int n = ClaimedToday();
    // A finished row shows its description whether or not an unlock time is left in the save.
    if (n >= int(rewards.size())) {
        ShowAllClaimed();
        return;
    }
    if (Prefs::HasKey(dateString) && Prefs::HasKey(nextTime))
        CalculateFutureTime(n);
    else
        GetReward(n);
}

int FreeRewardManager::ClaimedToday() const {
    if (dateString.empty()) return 0;
    return std::clamp(Prefs::GetInt(dateString, 0), 0, int(rewards.size()));
}

void FreeRewardManager::ShowAd() {
    if (AdvertisementManager* advertisements = AdvertisementManager::Instance()) advertisements->ShowRewarded(AdName, false);
}

// Only the reward that is claimable now is paid: a second grant while its successor counts down, or
// after the row is done, pays nothing.
void FreeRewardManager::AdCallback() {
    int n = ClaimedToday();
    if (n >= int(rewards.size()) || IsCountingDown() || !rewards[n]) return;
    rewards[n]->GetReward();
}

void FreeRewardManager::GetCurrentReward() { GetReward(ClaimedToday()); }

void FreeRewardManager::GetReward(int s) {
    for (int i = 0; i < int(rewards.size()); ++i) {
        if (!rewards[i]) continue;
        if (i == s)
            rewards[i]->CurrentRewardAvailable();
        else if (i < s)
            rewards[i]->RewardWasGotten();
        else
            rewards[i]->StandartShape();
    }
}

// The saved unlock time is outside input: unreadable, it restarts the reward's whole wait; further
// away than that wait (the clock was put back), it waits no longer than the wait itself.
void FreeRewardManager::CalculateFutureTime(int) {
    int n = ClaimedToday();
    std::optional<engine::DateTime> unlockAt = engine::DateTime::ParseExact(Prefs::GetString(nextTime), dateFormat);
    if (!unlockAt) {
        StartCountdown(WaitBefore(n));
        return;
    }
    double left = unlockAt->SecondsSince(engine::WallClock::Now());
    if (left > 0)
        StartCountdown(float(std::min<double>(left, WaitBefore(n))));
    else
        GetReward(n);
}

void FreeRewardManager::MoveOnNextReward() {
    int n = ClaimedToday();
    for (int i = 0; i <= n && i < int(rewards.size()); ++i)
        if (rewards[i]) rewards[i]->RewardWasGotten();
    Prefs::SetInt(dateString, n + 1);
    if (n + 1 >= int(rewards.size())) {
        StopRoutine(timerRoutine);
        counting = false;
        ShowAllClaimed();
        return;
    }
    StartCountdown(WaitBefore(n + 1));
}

void FreeRewardManager::ShowAllClaimed() {
    Show(timerObject, false);
    Show(descriptionObject, true);
    for (RewardBaseClass* reward : rewards)
        if (reward) reward->RewardWasGotten();
}

float FreeRewardManager::WaitBefore(int rewardIndex) const {
    if (rewardIndex < 0 || rewardIndex >= int(rewards.size()) || !rewards[rewardIndex]) return 0;
    return std::max(0.0f, rewards[rewardIndex]->TimeToMoveNextReward);
}

void FreeRewardManager::StartCountdown(float seconds) {
    StopRoutine(timerRoutine);
    rest = seconds;
    counting = true;
    timerRoutine = StartRoutine(Countdown(seconds));
}

engine::Routine FreeRewardManager::Countdown(float seconds) {
    int n = ClaimedToday();
    for (int i = 0; i < int(rewards.size()); ++i) {
        if (!rewards[i]) continue;
        if (i < n)
            rewards[i]->RewardWasGotten();
        else
            rewards[i]->StandartShape();
    }
    Show(timerObject, true);
    Prefs::SetString(nextTime, engine::WallClock::Now().AddSeconds(seconds).ToString(dateFormat));
    rest = seconds;
    while (rest > 0) {
        rest -= engine::Time::Delta();
        if (timerText) timerText->text = CountdownText(rest);
        co_await engine::NextFrame();
    }
    rest = 0;
    Prefs::DeleteKey(nextTime);
    Show(timerObject, false);
    counting = false;
    n = ClaimedToday();
    if (n < int(rewards.size()) && rewards[n]) rewards[n]->CurrentRewardAvailable();
}
