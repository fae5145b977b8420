// PrepareStandWorkerUnlock: hires the drive-thru's worker once.
// The hired flag is saved under PlayerprefKey; at every start a hired worker is hired again and the
// pad stays hidden.
#pragma once
#include <string>

#include "economy/PayableBaseClass.h"

class DriveTruManager;

class PrepareStandWorkerUnlock : public PayableBaseClass {
public:
    void GetActComplete() override;
    engine::Routine GetLastPos() override;
    void GetUnlockCost() override;
    std::string GetName() override;   // "preparingstand_worker_" + the scene name in lower case

    // Fields the scene sets.
    DriveTruManager* driveTruManager = nullptr;
    std::string PlayerprefKey = "PrepareStandWorker";
    engine::SceneObject* upgrader = nullptr;   // the drive-thru's upgrader pad, shown once the worker is hired

protected:
    void OnActivate() override;   // subscribes MoneyChanged without calling it
    void OnStart() override;
};
