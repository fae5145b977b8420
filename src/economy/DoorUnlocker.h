// DoorUnlocker: the pad that opens a door; marks the first door opened.
#pragma once
#include "economy/TableUnlocker.h"

class DoorUnlocker : public TableUnlocker {
public:
    void GetActComplete() override;
};
