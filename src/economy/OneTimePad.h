// OneTimePad: a pad that opens something once and adds its share to the franchise progress. Its
// price loads at the start and again 0.1 s later; MoneyChanged is subscribed without being called.
#pragma once
#include "economy/PayableBaseClass.h"

class OneTimePad : public PayableBaseClass {
public:
    void GetActComplete() override;
    engine::Routine GetLastPos() override;
    void GetUnlockCost() override;

protected:
    virtual int ProgressPercent() const = 0;
    virtual void OnOpened() {}   // after the pad's own completion, before the progress

    void OnActivate() override;
    void OnStart() override;
};
