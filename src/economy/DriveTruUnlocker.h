// DriveTruUnlocker: the pad that opens the drive-thru once.
#pragma once
#include "economy/OneTimePad.h"

class DriveTruUnlocker : public OneTimePad {
public:
    // Fields the scene sets.
    int Process = 0;   // progress percentage

protected:
    int ProgressPercent() const override { return Process; }
};
