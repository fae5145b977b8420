// InputSystem: takes the source's input once per frame, before anything reads it: at the first query
// of the frame, or at the frame's first physics step or systems pass when nothing asked earlier.
#pragma once
#include <memory>

#include "platform/Runtime.h"
#include "platform/input/InputSource.h"

namespace engine {

class InputSystem : public System {
public:
    InputSystem();
    ~InputSystem() override;
    static InputSystem& Current();   // of the current runtime

    const InputState& state();       // this frame's, taken on first use
    InputSource& source() { return *input; }
    void SetSource(std::unique_ptr<InputSource> next);

private:
    void PhysicsStep(float step) override { TakeFrameOnce(); }
    void Frame(float delta) override { TakeFrameOnce(); }
    void TakeFrameOnce();

    std::unique_ptr<InputSource> input;
    InputState current;
    long takenFrame = -1;
};

}  // namespace engine
