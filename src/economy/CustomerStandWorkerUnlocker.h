// CustomerStandWorkerUnlocker: hires the customer counter's worker once.
// The hired flag is saved under PlayerprefKey; at every start a hired worker is hired again and the
// pad stays hidden.
#pragma once
#include <string>

#include "economy/PayableBaseClass.h"

class CustomerManager;

class CustomerStandWorkerUnlocker : public PayableBaseClass {
public:
    void GetActComplete() override;
    engine::Routine GetLastPos() override;
    void GetUnlockCost() override;
    std::string GetName() override;   // "customerstand_worker_" + build index

    // Fields the scene sets.
    CustomerManager* customerManager = nullptr;
    engine::SceneObject* customerUpgrader = nullptr;   // the station's upgrader pad, shown once the worker is hired
    std::string PlayerprefKey = "CustomerStandWorker";

protected:
    void OnActivate() override;   // subscribes MoneyChanged without calling it
    void OnStart() override;
};
