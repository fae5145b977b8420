/*
 * Turns SDL events into calls on the engine's input source, along two paths. Key, mouse and touch
 * events arrive through Handle as the window pumps them: pointer events are converted to drawable
 * pixels and go out at once, while movement keys only set bits. Once per frame Apply reads those
 * bits, falls back to the pad's stick, and sends the joystick if it differs from what was last
 * sent. Blocking, the press filter and ReleaseAll share the pointer flags, so a PointerDown sent
 * here is followed by one PointerUp.
 */
#include "client/InputMapper.h"

#include <array>
#include <utility>

#include <SDL2/SDL.h>

#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/input/Key.h"

namespace client {

namespace {

struct Movement {
    SDL_Scancode scancode;   // where the key sits, so WASD works on every layout
    glm::vec2 direction;
    bool letter;             // not a movement key while the letters are debug keys
};

constexpr std::array<Movement, 8> movements{{
    {SDL_SCANCODE_W, {0, 1}, true},
    {SDL_SCANCODE_S, {0, -1}, true},
    {SDL_SCANCODE_A, {-1, 0}, true},
    {SDL_SCANCODE_D, {1, 0}, true},
    {SDL_SCANCODE_UP, {0, 1}, false},
    {SDL_SCANCODE_DOWN, {0, -1}, false},
    {SDL_SCANCODE_LEFT, {-1, 0}, false},
    {SDL_SCANCODE_RIGHT, {1, 0}, false},
}};

// The game's debug keys, by what the key says rather than where it sits.
constexpr std::array<std::pair<SDL_Keycode, engine::Key>, 7> debugKeyTable{{
    {SDLK_t, engine::Key::T},
    {SDLK_c, engine::Key::C},
    {SDLK_k, engine::Key::K},
    {SDLK_a, engine::Key::A},
    {SDLK_y, engine::Key::Y},
    {SDLK_d, engine::Key::D},
    {SDLK_SPACE, engine::Key::Space},
}};

// The pointer leads into the constant table, so it stays valid for the whole run; null means the
// key is not a debug key.
const engine::Key* DebugKeyFor(SDL_Keycode code) {
    for (const auto& [sdl, key] : debugKeyTable)
        if (sdl == code) return &key;
    return nullptr;
}

}  // namespace

void InputMapper::SetWindowGeometry(glm::vec2 windowSize, glm::vec2 pixels) {
    // Sizes are floored at 1 so that a window reported as zero cannot cause a division by zero. A
    // 1280x720 window with 2560x1440 pixels gives a factor of 2, so a click at (100, 50) becomes
    // (200, 100).
    pixelSize = glm::max(pixels, glm::vec2(1));
    windowToPixels = pixelSize / glm::max(windowSize, glm::vec2(1));
}

void InputMapper::SetBlocked(bool nowBlocked) {
    // The pointer is let go at its last known position. The real release that follows finds
    // pointerHeld false and sends no second PointerUp.
    if (nowBlocked && pointerHeld) {
        engine::Input::Source().PointerUp(pointer);
        pointerHeld = false;
    }
    blocked = nowBlocked;
}

void InputMapper::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: HandleKey(event, true); break;
        case SDL_KEYUP: HandleKey(event, false); break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event under this id; the finger cases below
            // handle touches, so these would count twice.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                PressAt(FromWindow({float(event.button.x), float(event.button.y)}));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) MoveTo(FromWindow({float(event.motion.x), float(event.motion.y)}));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                ReleaseAt(FromWindow({float(event.button.x), float(event.button.y)}));
            break;
        case SDL_FINGERDOWN:
            // The first finger down becomes the pointer and keeps that role until it lifts.
            if (finger != noFinger) break;
            finger = event.tfinger.fingerId;
            PressAt(glm::vec2(event.tfinger.x, event.tfinger.y) * pixelSize);
            break;
        case SDL_FINGERMOTION:
            if (event.tfinger.fingerId == finger) MoveTo(glm::vec2(event.tfinger.x, event.tfinger.y) * pixelSize);
            break;
        case SDL_FINGERUP:
            if (event.tfinger.fingerId != finger) break;
            finger = noFinger;
            ReleaseAt(glm::vec2(event.tfinger.x, event.tfinger.y) * pixelSize);
            break;
        default: break;
    }
}

void InputMapper::HandleKey(const SDL_Event& event, bool down) {
    int scancode = event.key.keysym.scancode;
    // Recorded before the debug check, because movement needs the held state whether or not debug
    // keys are on.
    if (scancode >= 0 && size_t(scancode) < heldScancodes.size()) heldScancodes[size_t(scancode)] = down;
    // Auto-repeat is dropped so that holding a debug key reaches the engine as a single press.
    if (!debugKeys || event.key.repeat) return;
    const engine::Key* key = DebugKeyFor(event.key.keysym.sym);
    if (!key) return;
    heldDebugKeys[size_t(*key)] = down;
    if (down) engine::Input::Source().PressKey(*key);
    else engine::Input::Source().ReleaseKey(*key);
}

void InputMapper::PressAt(glm::vec2 point) {
    pointer = point;
    if (pointerHeld || pressTaken) return;   // a second button or finger while one is down
    // The filter is asked first, so what it stands for still gets presses while the game is
    // blocked. A press swallowed by blocking also counts as taken: unblocking before its release
    // does not start a drag halfway through.
    if ((pressFilter && pressFilter(point)) || blocked) {
        pressTaken = true;
        return;
    }
    engine::Input::Source().PointerDown(point);
    pointerHeld = true;
}

void InputMapper::MoveTo(glm::vec2 point) {
    pointer = point;
    if (!pressTaken) engine::Input::Source().PointerMove(point);
}

void InputMapper::ReleaseAt(glm::vec2 point) {
    pointer = point;
    // Cleared before the early return, since a taken press never set pointerHeld and would
    // otherwise block later presses.
    pressTaken = false;
    if (!pointerHeld) return;
    engine::Input::Source().PointerUp(point);
    pointerHeld = false;
}

// The joystick is not reset here: with the key bits cleared, the next Apply works out the new
// direction and sends the change.
void InputMapper::ReleaseAll() {
    for (const auto& [sdl, key] : debugKeyTable)
        if (heldDebugKeys[size_t(key)]) engine::Input::Source().ReleaseKey(key);
    heldDebugKeys.reset();
    heldScancodes.reset();
    if (pointerHeld) engine::Input::Source().PointerUp(pointer);
    pointerHeld = pressTaken = false;
    finger = noFinger;
}

bool InputMapper::MovesWith(int scancode) const {
    // A negative scancode becomes a huge size_t and fails the range check.
    return size_t(scancode) < heldScancodes.size() && heldScancodes[size_t(scancode)];
}

glm::vec2 InputMapper::KeyboardDirection() const {
    glm::vec2 sum{0};
    for (const Movement& movement : movements)
        if (!(debugKeys && movement.letter) && MovesWith(movement.scancode)) sum += movement.direction;
    // Clamping comes before normalizing, so W, Up and D sum to (1, 2), clamp to (1, 1) and give an
    // even diagonal of about (0.71, 0.71).
    sum = glm::clamp(sum, glm::vec2(-1), glm::vec2(1));   // W and Up together are still one push
    // Opposite keys cancel to zero, which has no direction to normalize and would yield NaN.
    return sum == glm::vec2(0) ? sum : glm::normalize(sum);
}

void InputMapper::Apply(glm::vec2 padDirection) {
    glm::vec2 keys = KeyboardDirection();
    glm::vec2 value = blocked ? glm::vec2(0) : keys != glm::vec2(0) ? keys : padDirection;
    bool active = value != glm::vec2(0);
    if (active == sentActive && value == sentJoystick) return;   // a bot or a drag may be steering
    engine::Input::Source().SetJoystick(value.x, value.y, active);
    sentJoystick = value;
    sentActive = active;
}

}  // namespace client
