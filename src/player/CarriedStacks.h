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

// The leading shown items of a stack: the index of the first hidden one, the last index when all
// are shown, 0 when the list is empty.
template <class T> int LeadingShown(const std::vector<T*>& items) {
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i] || !items[i]->gameObject()->activeSelf()) return int(i);
    return items.empty() ? 0 : int(items.size()) - 1;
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
