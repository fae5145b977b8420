// PrepareStandWorkerUnlock: hires the drive-thru's worker once, a worker pad (economy/WorkerUnlocker.h).
#pragma once
#include <string>

#include "economy/WorkerUnlocker.h"

class DriveTruManager;

class PrepareStandWorkerUnlock : public WorkerUnlocker {
public:
    PrepareStandWorkerUnlock() : WorkerUnlocker("PrepareStandWorker") {}
    std::string GetName() override;   // "preparingstand_worker_" + the scene name in lower case

    // Fields the scene sets.
    DriveTruManager* driveTruManager = nullptr;
    engine::SceneObject* upgrader = nullptr;   // the drive-thru's upgrader pad, shown once the worker is hired

protected:
    void HireWorker() override;
    engine::SceneObject* UpgraderPad() const override { return upgrader; }
};
