// TimerBaseClass: a franchise's idle-revenue timer. It outlives scene loads; while another scene is
// active it adds the franchise's income per minute to its bank once a minute, up to the capacity,
// and when the franchise's scene loads it records the franchise as the last played, reports the
// entry and, 0.2 s later, pays the bank out into the level's active money areas.
//
// Income per minute = multiplierIncome × hired workers × money areas + the +10 income bought on the
// map; capacity = hired workers (none saved counts as 1) × moneyCapacity.
//
// Saved keys read: tenPlusKey, workerBoughtKey, "MoneyAreaCount" + sceneName, "Process" + sceneName.
// Saved key written: "LastSceneIndex".
#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace engine {
class Scene;
}
class MapRevenueData;

class TimerBaseClass : public engine::Component {
public:
    virtual void CalculatedRevenue();
    virtual int GetRevenuePerMinute();
    virtual int GetTotalRevenue();
    virtual int WorkerCount();
    virtual int MaxRevenue();
    virtual void GiveRevenue();
    virtual float GetProcess();
    void ResetTimer() { timer = 0; }
    void OnSceneLoaded(engine::Scene& scene);

    // The live timer of the franchise with this build index, or null.
    static TimerBaseClass* ForFranchise(int buildIndex);
    int bank() const;
    bool serving() const { return IsServing(); }

    static constexpr float accrualSeconds = 60;
    static constexpr float payoutDelay = 0.2f;
    static constexpr int smallestPayment = 1;
    static constexpr int largestPayment = 4;
    static constexpr const char* lastSceneKey = "LastSceneIndex";

    float timer = 0;
    MapRevenueData* mapRevenueData = nullptr;
    std::string sceneName;
    int sceneBuildIndex = 0;
    std::string tenPlusKey;
    std::string workerBoughtKey;
    float multiplierIncome = 0;
    float calculatedRevenue = 0;
    int moneyCapacity = 0;
    bool isDouble = false;

protected:
    // False for a copy that found its franchise already served and is going away.
    virtual bool IsServing() const { return true; }
    void PayIntoMoneyAreas();

    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Routine GiveRevenueLater();
    void SetBank(long long value);
};
