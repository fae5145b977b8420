// HRandUpgrade: the pad that opens the worker office once.
#pragma once
#include "economy/OneTimePad.h"

class HRandUpgrade : public OneTimePad {
public:
    // Fields the scene sets.
    int process = 0;   // progress percentage

protected:
    int ProgressPercent() const override { return process; }
};
