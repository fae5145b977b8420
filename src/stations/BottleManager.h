// BottleManager: a sauce stand's bottle shelf, on the layer "BottleManager". Carriers take the last
// bottle of `bottles`; every removal is announced on OnMinusBottle.
#pragma once
#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

class Bottle;

class BottleManager : public engine::Component {
public:
    void RegisterBottle(Bottle* bottle);
    void MinusBottle(Bottle* bottle);   // takes that bottle off the shelf, leaves it shown
    int CurrentBottleCount() const { return int(bottles.size()); }
    std::vector<Bottle*>& GetBottles() { return bottles; }

    std::vector<Bottle*> bottles;
    engine::Event<> OnMinusBottle;
};
