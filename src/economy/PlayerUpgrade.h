// PlayerUpgrade: the pad that opens the player upgrade area once.
#pragma once
#include "economy/OneTimePad.h"

class PlayerUpgrade : public OneTimePad {
public:
    // Fields the scene sets.
    int process = 0;   // progress percentage

protected:
    int ProgressPercent() const override { return process; }
};
