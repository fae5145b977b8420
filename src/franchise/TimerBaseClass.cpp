/*
 * Works out a franchise's income from saved counts whenever it is needed, so a purchase counts
 * without any notice to the timer. OnFrame moves that income into the bank through SetBank, which
 * caps it; OnSceneLoaded starts the delayed payout that empties the bank into the level's money
 * areas. The bank sits in a MapRevenueData reached by pointer: while that is null, the bank reads
 * as 0 and nothing is banked or paid.
 */
#include "franchise/TimerBaseClass.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/IdleLevelDataManager.h"
#include "franchise/BlutosTimer.h"
#include "franchise/ChickFillaTimer.h"
#include "franchise/FranchiseSave.h"
#include "franchise/KFCTimer.h"
#include "franchise/LevelInfo.h"
#include "franchise/MapRevenueData.h"
#include "platform/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/Services.h"
#include "platform/time/Time.h"
#include "stations/MoneyAreaManager.h"

using engine::Prefs;

namespace {

// Saved counts are the player's data but may be anything: none below zero.
int SavedCount(const std::string& key, int absent) { return key.empty() ? absent : std::max(0, Prefs::GetInt(key, absent)); }

// Casting NaN or an out-of-range double to int is undefined, so NaN becomes 0 and other values are
// clamped first.
int ClampToInt(double value) {
    if (std::isnan(value)) return 0;
    return int(std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

template <class T> TimerBaseClass* ServingOfType(int buildIndex) {
    return engine::Runtime::Current().FirstOfTypeWhere<T>([buildIndex](T* timer) {
        return timer->sceneBuildIndex == buildIndex && !timer->gameObject()->destroyed() && timer->serving();
    });
}

}  // namespace

// With multiplierIncome 2, 3 workers, 4 areas and 50 of bought income this gives 2 * 3 * 4 + 50 =
// 74; with no worker or no area only the 50 is left.
void TimerBaseClass::CalculatedRevenue() {
    float tenPlus = float(SavedCount(tenPlusKey, 0));
    float workers = float(SavedCount(workerBoughtKey, 0));
    float areas = float(SavedCount(IdleLevelDataManager::MoneyAreaCountKey(sceneName), 0));
    calculatedRevenue = multiplierIncome * workers * areas + tenPlus;
}

int TimerBaseClass::GetRevenuePerMinute() {
    CalculatedRevenue();
    return ClampToInt(std::trunc(calculatedRevenue));
}

int TimerBaseClass::GetTotalRevenue() {
    CalculatedRevenue();
    return bank();
}

int TimerBaseClass::bank() const { return mapRevenueData ? mapRevenueData->currentRevenue : 0; }

int TimerBaseClass::WorkerCount() { return SavedCount(workerBoughtKey, 0); }

// With moneyCapacity 200, a missing count gives 200, a saved 3 gives 600 and a saved 0 gives 0.
// The product is a double, so a large count cannot overflow before the clamp.
int TimerBaseClass::MaxRevenue() { return std::max(0, ClampToInt(double(SavedCount(workerBoughtKey, 1)) * moneyCapacity)); }

float TimerBaseClass::GetProcess() { return franchise_save::Progress(sceneName); }

void TimerBaseClass::SetBank(long long value) {
    if (mapRevenueData) mapRevenueData->currentRevenue = int(std::clamp<long long>(value, 0, MaxRevenue()));
}

void TimerBaseClass::GiveRevenue() { PayIntoMoneyAreas(); }

// Small random amounts, one pass after another over the active money areas, until the bank is spent.
void TimerBaseClass::PayIntoMoneyAreas() {
    if (!mapRevenueData) return;
    int& banked = mapRevenueData->currentRevenue;
    // The doubling serves one payout and bypasses SetBank, so it may pass the capacity: a full
    // bank of 600 pays out as 1200.
    if (isDouble) {
        banked = ClampToInt(double(banked) * 2);
        isDouble = false;
    }
    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    if (level) {
        // A copy, so the loop stays valid even if GiveMoney leads to a change in the level's list.
        std::vector<MoneyAreaManager*> areas = level->moneyAreaManagers;
        while (banked > 0) {
            bool paid = false;
            for (MoneyAreaManager* area : areas) {
                if (banked <= 0) break;
                if (!area || !area->gameObject()->activeInHierarchy()) continue;
                int r = engine::Random::Range(smallestPayment, largestPayment + 1);
                area->GiveMoney(r);
                banked -= r;
                paid = true;
            }
            // With no active area nothing lowers the bank, and the outer loop would never end.
            if (!paid) break;
        }
    }
    // Clears what is left: money that no area could take, or a value below zero, as when 2 are
    // banked and the last payment is 4.
    banked = 0;
}

void TimerBaseClass::OnSceneLoaded(engine::Scene& scene) {
    if (!IsServing() || scene.buildIndex() != sceneBuildIndex) return;
    Prefs::SetInt(lastSceneKey, sceneBuildIndex);
    StartRoutine(GiveRevenueLater());
    LevelInfo info(gameObject()->GetInstanceID(), std::to_string(sceneBuildIndex), sceneName);
    engine::Services::Analytics().LogEvent("FranchiseStart", info.GetLevelInfo());
}

engine::Routine TimerBaseClass::GiveRevenueLater() {
    co_await engine::Seconds(payoutDelay);
    GiveRevenue();
}

// Accrual: nothing while the franchise itself is played (the clock keeps its value).
void TimerBaseClass::OnFrame() {
    if (!IsServing() || engine::Runtime::Current().activeScene().buildIndex() == sceneBuildIndex) return;
    timer += engine::Time::Delta();
    if (timer < accrualSeconds) return;
    timer = 0;
    CalculatedRevenue();
    // Summed as long long, so two large ints cannot overflow before SetBank applies the cap.
    SetBank(static_cast<long long>(bank()) + ClampToInt(std::trunc(calculatedRevenue)));
}

void TimerBaseClass::OnStart() { CalculatedRevenue(); }

void TimerBaseClass::OnActivate() {
    if (!IsServing()) return;
    engine::SceneManager::Instance().AddSceneLoadedListener(this, [this](engine::Scene& scene) { OnSceneLoaded(scene); });
}

// The listener captures this, so it must not outlast the active component.
void TimerBaseClass::OnDeactivate() { engine::SceneManager::Instance().RemoveSceneLoadedListeners(this); }

TimerBaseClass* TimerBaseClass::ForFranchise(int buildIndex) {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    if (TimerBaseClass* timer = ServingOfType<KFCTimer>(buildIndex)) return timer;
    if (TimerBaseClass* timer = ServingOfType<BlutosTimer>(buildIndex)) return timer;
    return ServingOfType<ChickFillaTimer>(buildIndex);
}
