/*
 * Pays for the time between the last saved clock time and this start. OnStart reads the saved time
 * before OnFrame gets to replace it, and keeps the payment in currentPayAmount for the panel. The
 * plain claim and the watched advertisement both end in Pay, which clears that amount, so
 * whichever comes first wins.
 */
#include "monetization/OfflineTimeReward.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/IdleLevelDataManager.h"
#include "monetization/AdvertisementManager.h"
#include "platform/clock/Culture.h"
#include "platform/clock/DateTime.h"
#include "platform/clock/WallClock.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

using engine::Prefs;

namespace {
constexpr const char* doubleAdName = "2XOfflineReward";
}

int OfflineTimeReward::PayFor(double hoursAway) {
    // Written as a negated comparison so that NaN pays nothing too.
    if (!(hoursAway >= 1)) return 0;
    // 2.5 hours pay 300, and the cap is reached after about 16.7 hours. Taking the minimum before
    // the cast keeps a huge absence within int.
    return int(std::min<double>(hoursAway * payPerHour, maxPay));
}

std::optional<double> OfflineTimeReward::HoursAway() {
    std::string saved = Prefs::GetString(LAST_LOGIN_KEY);
    if (saved.empty()) return std::nullopt;
    std::optional<engine::DateTime> lastSeen = engine::DateTime::Parse(saved, engine::Culture::Current());
    if (!lastSeen) return std::nullopt;
    return engine::WallClock::Now().SecondsSince(*lastSeen) / SECONDS_PER_HOUR;
}

void OfflineTimeReward::OnActivate() {
    if (EventManager* hub = EventManager::Instance())
        subscriptions.Add(hub->On2XOfflineRewardCallBack, this, &OfflineTimeReward::On2XcallBack);
}

void OfflineTimeReward::OnDeactivate() { subscriptions.Clear(); }

// A saved time that cannot be read, or lies in the future (the clock was put back), pays nothing;
// the next save replaces it.
void OfflineTimeReward::OnStart() {
    std::optional<double> hours = HoursAway();
    if (!hours) return;
    int pay = PayFor(*hours);
    if (pay <= 0) return;
    currentPayAmount = pay;
    if (offlineRewardPanel) offlineRewardPanel->SetActive(true);
    if (offlineRewardAmountText) offlineRewardAmountText->text = ConvertToKFormat(float(currentPayAmount));
}

void OfflineTimeReward::OnFrame() {
    timer += engine::Time::Delta();
    if (timer < saveInterval) return;
    timer = 0;
    Prefs::SetString(LAST_LOGIN_KEY, engine::WallClock::Now().ToString(engine::Culture::Current()));
}

void OfflineTimeReward::OnQuit() { SaveNow(); }

void OfflineTimeReward::SaveNow() {
    Prefs::SetString(LAST_LOGIN_KEY, engine::WallClock::Now().ToString(engine::Culture::Current()));
    // The periodic save in OnFrame only sets the string; on quit the preferences are also saved
    // explicitly.
    Prefs::Save();
}

void OfflineTimeReward::On2XAdd() {
    if (currentPayAmount <= 0) return;
    AdvertisementManager* advertisements = AdvertisementManager::Instance();
    // The panel closes only if ShowRewarded returns true; otherwise it stays open and the plain
    // claim can still be used.
    if (advertisements && advertisements->ShowRewarded(doubleAdName, false) && offlineRewardPanel)
        offlineRewardPanel->SetActive(false);
}

void OfflineTimeReward::GiveCurrentReward() { Pay(currentPayAmount); }

void OfflineTimeReward::On2XcallBack() { Pay(2 * currentPayAmount); }

// The time away is paid once: a second press, or an advertisement finishing after the plain claim,
// finds nothing left to pay.
void OfflineTimeReward::Pay(int amount) {
    if (currentPayAmount <= 0) return;
    // Cleared before the wallet is called, so a repeated call stops at the check above.
    currentPayAmount = 0;
    // A restart before the next save then finds no time to pay for again.
    Prefs::DeleteKey(LAST_LOGIN_KEY);
    if (IdleLevelDataManager* wallet = IdleLevelDataManager::Instance()) wallet->MoneyCollected(amount);
}

std::string OfflineTimeReward::ConvertToKFormat(float number) { return IdleLevelDataManager::ConvertToKFormat(number); }
