// AutomatManager: a vending automat whose bottle visuals sit in fixed slots, hidden at start;
// GetBottleIn shows the next one (for scene bindings such as animation events).
#pragma once
#include <vector>

#include "platform/scene/Component.h"

class Bottle;

class AutomatManager : public engine::Component {
public:
    void GetBottleIn();

    // Fields the scene sets.
    std::vector<engine::Transform*> emptyBottleStacks;
    int bottleStackIndex = 0;
    std::vector<Bottle*> bottles;

protected:
    void OnStart() override;
};
