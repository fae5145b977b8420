// TableUnlockerSecond: the second table's pad; its completion also switches the ad-driven features on.
#pragma once
#include "economy/TableUnlocker.h"

class TableUnlockerSecond : public TableUnlocker {
public:
    void GetActComplete() override;
};
