/*
 * Gathers key, pointer and joystick input between frames and hands it over as one InputState. Held
 * keys, the pointer position and the joystick persist from frame to frame, while presses and
 * releases pile up until TakeFrame copies and clears them.
 */
#include "platform/input/InputSource.h"

#include "platform/input/Joystick.h"

namespace engine {

void InputSource::SetJoystick(float x, float y, bool active) {
    joystickActive = active;
    joystick = active ? Joystick::ClampMagnitude({x, y}) : glm::vec2(0);
}

void InputSource::PressKey(Key key) {
    size_t bit = size_t(key);
    // Repeated presses of a held key add no new press.
    if (held[bit]) return;
    held.set(bit);
    pressed.set(bit);
}

void InputSource::ReleaseKey(Key key) {
    size_t bit = size_t(key);
    if (!held[bit]) return;
    held.reset(bit);
    released.set(bit);
}

void InputSource::TapKey(Key key) {
    PressKey(key);
    ReleaseKey(key);
}

void InputSource::PointerDown(glm::vec2 screenPoint) {
    pointer = screenPoint;
    // A second press while held moves the pointer but keeps the first press position.
    if (pointerHeld) return;
    pointerHeld = true;
    pointerPressed = true;
    pressPosition = screenPoint;
}

void InputSource::PointerMove(glm::vec2 screenPoint) { pointer = screenPoint; }

void InputSource::PointerUp(glm::vec2 screenPoint) {
    pointer = screenPoint;
    if (!pointerHeld) return;
    pointerHeld = false;
    pointerReleased = true;
    releasePosition = screenPoint;
}

void InputSource::TakeFrame(InputState& state) {
    // A key pressed and released since the last frame is held for this one frame.
    state.down = pressed;
    // After a tap, held is already clear but pressed is set, so the key reads down, held and up in
    // one frame and nothing in the next.
    state.held = held | pressed;
    state.up = released;
    state.joystick = joystick;
    state.joystickActive = joystickActive;
    state.pointerPosition = pointer;
    state.pointerHeld = pointerHeld || pointerPressed;
    state.pointerPressed = pointerPressed;
    state.pointerReleased = pointerReleased;
    state.pointerPressPosition = pressPosition;
    state.pointerReleasePosition = releasePosition;
    pressed.reset();
    released.reset();
    pointerPressed = pointerReleased = false;
}

}  // namespace engine
