// WorkerUnlocker: what the two station worker pads share. Hires the station's worker once; the hired
// flag is saved under PlayerprefKey; at every start a hired worker is hired again, the pad stays
// hidden and the station's upgrader pad shows. Each pad says which station hires and which
// upgrader shows.
#pragma once
#include <string>

#include "economy/PayableBaseClass.h"

class WorkerUnlocker : public PayableBaseClass {
public:
    void GetActComplete() override;
    engine::Routine GetLastPos() override;
    void GetUnlockCost() override;

    std::string PlayerprefKey;

protected:
    explicit WorkerUnlocker(std::string hiredKey) : PlayerprefKey(std::move(hiredKey)) {}

    virtual void HireWorker() = 0;
    virtual engine::SceneObject* UpgraderPad() const = 0;

    void OnActivate() override;   // subscribes MoneyChanged without calling it
    void OnStart() override;
};
