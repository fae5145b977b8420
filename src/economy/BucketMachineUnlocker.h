// BucketMachineUnlocker: the pad that opens a production station once; the first one of a level also
// reveals the counter's pad, and it may move the franchise progress bar.
#pragma once
#include "economy/PayableBaseClass.h"

class BucketMachineUnlocker : public PayableBaseClass {
public:
    void GetActComplete() override;
    engine::Routine GetLastPos() override;
    void GetUnlockCost() override;

    // Fields the scene sets.
    engine::SceneObject* standUnlocker = nullptr;   // revealed on completion when isFirst
    int cost = 0;                                   // full price the bar is measured against
    bool isFirst = false;
    int process = 0;                                // progress percentage; 0 for none

protected:
    void OnActivate() override;   // subscribes MoneyChanged without calling it
    void OnStart() override;
};
