// CustomerStandWorkerUnlocker: hires the customer counter's worker once, a worker pad
// (economy/WorkerUnlocker.h); the first hire moves the tutorial on.
#pragma once
#include <string>

#include "economy/WorkerUnlocker.h"

class CustomerManager;

class CustomerStandWorkerUnlocker : public WorkerUnlocker {
public:
    CustomerStandWorkerUnlocker() : WorkerUnlocker("CustomerStandWorker") {}
    void GetActComplete() override;
    std::string GetName() override;   // "customerstand_worker_" + build index

    // Fields the scene sets.
    CustomerManager* customerManager = nullptr;
    engine::SceneObject* customerUpgrader = nullptr;   // the station's upgrader pad, shown once the worker is hired

protected:
    void HireWorker() override;
    engine::SceneObject* UpgraderPad() const override { return customerUpgrader; }
};
