// CarriedStacks: the four stacks on the character's back (bottles, chips cases, packages, plants).
// Each is a list of hidden items made once, bound along its spline; item k shown means item k is
// carried. Every frame the shown items spread along their spline and a tall stack leans back while
// the character walks.
#pragma once
#include <vector>

#include "platform/scene/Component.h"

class PlayerControllerManager;

namespace engine {
class Transform;
}

class CarriedStacks {
public:
    struct Counts {
        int bottles = 0, chips = 0, packages = 0, plants = 0;
    };

    explicit CarriedStacks(PlayerControllerManager& character) : character(character) {}

    void Build();   // once; a second activation keeps the items
    bool Built() const;
    Counts Place();   // spreads each stack's shown items along its spline
    void Shape(const Counts& counts, bool walking);

private:
    void StraightenBottles(int count);
    void ShapeStack(engine::Transform* anchor, engine::Transform* tangent, engine::Transform* foot, int count,
                    float itemHeight, int bendThreshold, bool walking, bool keepAnchorX);

    PlayerControllerManager& character;
};
