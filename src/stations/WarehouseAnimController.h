// WarehouseAnimController: runs the chips creator's work animation "work-anim" while the creator
// holds enough potatoes, and answers the animation's events: GetPatatos consumes a batch of
// potatoes, GetPatatoCreate puts a batch of chips on the stack.
#pragma once
#include "platform/scene/Component.h"

namespace engine {
class Animator;
}

class ChipsCreator;

class WarehouseAnimController : public engine::Component {
public:
    static constexpr const char* workState = "work-anim";

    void GetPatatos();
    void GetPatatoCreate();

    // Fields the scene sets (anim is taken from the own object).
    ChipsCreator* manager = nullptr;
    engine::Animator* anim = nullptr;

protected:
    void OnStart() override;
    void OnFrame() override;
};
