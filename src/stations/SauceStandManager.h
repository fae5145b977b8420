// SauceStandManager: a sauce stand marker that holds bottles and a customer index; it has no
// behaviour of its own beyond resetting the index before its first frame.
#pragma once
#include <vector>

#include "platform/scene/Component.h"

class Bottle;

class SauceStandManager : public engine::Component {
public:
    std::vector<Bottle*> bottles;
    int customerIndex = 0;

protected:
    void OnStart() override { customerIndex = 0; }
};
