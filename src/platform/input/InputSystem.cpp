/*
 * Takes the source's input at most once per frame number and serves that same state for the rest
 * of the frame.
 */
#include "platform/input/InputSystem.h"

#include <cassert>

#include "platform/time/Time.h"

namespace engine {

InputSystem::InputSystem() : input(std::make_unique<InputSource>()) {}
InputSystem::~InputSystem() = default;

InputSystem& InputSystem::Current() {
    auto* system = Runtime::Current().Get<InputSystem>();
    assert(system && "InputSystem is not installed");
    return *system;
}

const InputState& InputSystem::state() {
    TakeFrameOnce();
    return current;
}

void InputSystem::SetSource(std::unique_ptr<InputSource> next) {
    input = next ? std::move(next) : std::make_unique<InputSource>();
}

void InputSystem::TakeFrameOnce() {
    long frame = Time::FrameCount();
    if (frame == takenFrame) return;
    // Marked before BeginFrame, so a source that queries input from there gets the previous state
    // instead of recursing.
    takenFrame = frame;
    input->BeginFrame();
    input->TakeFrame(current);
}

}  // namespace engine
