// DriveTruUpgrader: raises the drive-thru's serving speed.
// Three paid steps with prices from the table; the level is saved under PlayerprefKey and re-applied
// to the station as level x the step at every start; the pad hides after the third step.
#pragma once
#include <string>
#include <vector>

#include "economy/PayableBaseClass.h"

class DriveTruManager;

class DriveTruUpgrader : public PayableBaseClass {
public:
    void GetActComplete() override;
    engine::Routine GetLastPos() override;
    void GetUnlockCost() override;
    std::string GetName() override;   // "drivetru_upgrader_" + build index
    bool UpgradeMaxed() const { return level >= upgraderTopLevel; }

    // Fields the scene sets.
    DriveTruManager* standManager = nullptr;
    float speedUpgradeAmount = 0;
    std::vector<int> costs = std::vector<int>(5);   // costs[level] is the price of the next step
    std::string PlayerprefKey;   // saved level; set in the scene

    int level = 0;   // saved step count, 0 to 3

protected:
    void OnActivate() override;     // subscribes MoneyChanged and joins the level's upgraders
    void OnDeactivate() override;
    void OnStart() override;
};
