// ChipsCreatorAnimationController: runs a sauce stand's work animation "work-anim" while chips wait
// and the shelf has room, and answers the animation's events: RemoveLastElement consumes a chip,
// GetBottle puts three bottles on the shelf.
#pragma once
#include "platform/scene/Component.h"

namespace engine {
class Animator;
}

class StandManager;

class ChipsCreatorAnimationController : public engine::Component {
public:
    static constexpr const char* workState = "work-anim";
    static constexpr int bottlesPerChip = 3;

    void GetBottle();
    void RemoveLastElement();

    // Fields the scene sets (animator is taken from the own object).
    StandManager* creator = nullptr;
    engine::Animator* animator = nullptr;

protected:
    void OnStart() override;
    void OnFrame() override;
};
