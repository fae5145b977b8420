// StationUpgrader: what the five station upgraders share. Three paid steps with prices from the
// table; the level is saved under PlayerprefKey and re-applied to the station as level x the step
// at every start; the pad hides after the third step. Each upgrader says what steps do to its
// station, and may wait longer than the frame's end before it loads.
#pragma once
#include <string>
#include <vector>

#include "economy/PayableBaseClass.h"

class StationUpgrader : public PayableBaseClass {
public:
    void GetActComplete() override;
    engine::Routine GetLastPos() override;
    void GetUnlockCost() override;
    bool UpgradeMaxed() const { return level >= upgraderTopLevel; }

    // Fields the scene sets.
    std::vector<int> costs = std::vector<int>(5);   // costs[level] is the price of the next step
    std::string PlayerprefKey;                      // saved level

    int level = 0;   // saved step count, 0 to 3

protected:
    StationUpgrader(std::string savedLevelKey, float loadDelay) : PlayerprefKey(std::move(savedLevelKey)), loadDelay(loadDelay) {}

    // The station grows by `steps` steps: the saved level at a start, one at a purchase.
    virtual void ApplySteps(int steps) = 0;

    void OnActivate() override;     // subscribes MoneyChanged and joins the level's upgraders
    void OnDeactivate() override;
    void OnStart() override;

private:
    float loadDelay;   // seconds before loading; 0 loads at the end of the first frame
};
