// InputSource: where a frame's input comes from. The client feeds it from the window, the autopilot
// and the scenario runner drive it directly; the input system takes what it holds at the start of
// each frame. Override BeginFrame to supply input right then (it runs just before the take).
//
//     Input::Source().SetJoystick(0, 1, true);     // push forward until told otherwise
//     Input::Source().TapKey(Key::T);               // down for one frame
//
// Screen points are pixels from the top-left of the screen.
#pragma once
#include <bitset>

#include <glm/glm.hpp>

#include "platform/input/Key.h"

namespace engine {

// A frame's input as the game reads it.
struct InputState {
    std::bitset<keyCount> down;      // went down this frame
    std::bitset<keyCount> held;
    std::bitset<keyCount> up;        // went up this frame
    glm::vec2 joystick{0};           // set directly by a source; magnitude at most 1
    bool joystickActive = false;
    glm::vec2 pointerPosition{0};
    bool pointerHeld = false;
    bool pointerPressed = false;     // went down this frame, at pointerPressPosition
    bool pointerReleased = false;    // went up this frame, at pointerReleasePosition
    glm::vec2 pointerPressPosition{0};
    glm::vec2 pointerReleasePosition{0};
};

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void BeginFrame() {}

    // The joystick stays where it is set until set again. An inactive joystick reads zero.
    void SetJoystick(float x, float y, bool active);
    // A pressed key is down for the next frame and held until released; a press and release
    // between two frames still count as one frame down.
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void TapKey(Key key);
    void PointerDown(glm::vec2 screenPoint);
    void PointerMove(glm::vec2 screenPoint);
    void PointerUp(glm::vec2 screenPoint);

    // Called by the input system: this frame's state from what came in since the last take.
    void TakeFrame(InputState& state);

private:
    std::bitset<keyCount> pressed, released, held;
    glm::vec2 joystick{0};
    bool joystickActive = false;
    glm::vec2 pointer{0};
    glm::vec2 pressPosition{0}, releasePosition{0};
    bool pointerHeld = false, pointerPressed = false, pointerReleased = false;
};

}  // namespace engine
