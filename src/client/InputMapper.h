// InputMapper: the window's keyboard, mouse, touch and gamepad as the engine's input source sees
// them. Movement keys (WASD and the arrows) and the pad's stick set the joystick directly; a mouse
// drag or a finger is the pointer, which the engine turns into button clicks and the floating
// joystick. With debug keys on, the game's debug letters reach the engine as keys, and only the
// arrows move (A and D are debug keys then).
//
// Index: setup | events | per frame
#pragma once
#include <bitset>
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "platform/input/Key.h"

union SDL_Event;

namespace client {

class InputMapper {
public:
    // Setup. Mouse events count window coordinates and touch events fractions of the window; the
    // engine counts drawable pixels, which differ on high-density screens.
    explicit InputMapper(bool debugKeys) : debugKeys(debugKeys) {}
    void SetWindowGeometry(glm::vec2 windowSize, glm::vec2 pixelSize);
    // Something drawn over the game that takes presses first (the advertisement): true when it took
    // the press, which then never reaches the game, nor does its drag or release.
    void SetPressFilter(std::function<bool(glm::vec2)> filter) { pressFilter = std::move(filter); }
    // While blocked the joystick rests and a held pointer is let go.
    void SetBlocked(bool blocked);

    // Events, as the window pumps them.
    void Handle(const SDL_Event& event);
    void ReleaseAll();   // focus lost: keys and pointer are let go, since their releases go elsewhere

    // Per frame, before the game steps: sends the joystick when it changed. padDirection is the
    // gamepad's (y up), used while no movement key is held.
    void Apply(glm::vec2 padDirection);
    glm::vec2 KeyboardDirection() const;

private:
    static constexpr int64_t noFinger = -1;
    static constexpr size_t scancodeCount = 512;   // every key SDL can name

    void HandleKey(const SDL_Event& event, bool down);
    void PressAt(glm::vec2 point);
    void MoveTo(glm::vec2 point);
    void ReleaseAt(glm::vec2 point);
    bool MovesWith(int scancode) const;
    glm::vec2 FromWindow(glm::vec2 windowPoint) const { return windowPoint * windowToPixels; }

    bool debugKeys;
    bool blocked = false;
    std::function<bool(glm::vec2)> pressFilter;
    glm::vec2 windowToPixels{1};
    glm::vec2 pixelSize{1};
    std::bitset<scancodeCount> heldScancodes;
    std::bitset<engine::keyCount> heldDebugKeys;
    glm::vec2 pointer{0};
    bool pointerHeld = false;        // the engine was told the pointer is down
    bool pressTaken = false;         // the filter took the press being held
    int64_t finger = noFinger;       // the finger that is the pointer; others are ignored
    glm::vec2 sentJoystick{0};
    bool sentActive = false;
};

}  // namespace client
