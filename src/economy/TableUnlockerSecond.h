// TableUnlockerSecond: the second table's pad; its completion also switches the ad-driven features on.
// Like the general pad it may offer a chest and move the franchise progress bar.
#pragma once
#include "economy/Unlocker.h"

class TableUnlockerSecond : public Unlocker {
public:
    void GetActComplete() override;
};
