/*
 * Answers input queries from the current runtime's InputSystem. They all go through state(), so
 * the first one in a frame takes that frame's input.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"

namespace engine {

// Count is one past the last bit, and the bitset's operator[] does not check its index.
bool Input::GetKeyDown(Key key) { return key != Key::Count && state().down[size_t(key)]; }
bool Input::GetKey(Key key) { return key != Key::Count && state().held[size_t(key)]; }
bool Input::GetKeyUp(Key key) { return key != Key::Count && state().up[size_t(key)]; }

glm::vec2 Input::pointerPosition() { return state().pointerPosition; }
bool Input::GetPointer() { return state().pointerHeld; }
bool Input::GetPointerDown() { return state().pointerPressed; }
bool Input::GetPointerUp() { return state().pointerReleased; }

const InputState& Input::state() { return InputSystem::Current().state(); }
InputSource& Input::Source() { return InputSystem::Current().source(); }
void Input::SetSource(std::unique_ptr<InputSource> source) { InputSystem::Current().SetSource(std::move(source)); }

}  // namespace engine
