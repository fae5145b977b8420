// PrepareStandUnlocker: the pad that opens the package preparation stand once.
#pragma once
#include "economy/OneTimePad.h"

class PrepareStandUnlocker : public OneTimePad {
public:
    // Fields the scene sets.
    int process = 0;   // progress percentage

protected:
    int ProgressPercent() const override { return process; }
    void OnOpened() override;
};
