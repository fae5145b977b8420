// Gamepad: the first game controller plugged in (SDL's game controller mapping, so any common pad
// reads the same): its left stick and d-pad steer, and it rumbles for the game's haptics.
//
// Index: stick shaping | the pad | haptics
#pragma once
#include <glm/glm.hpp>

#include "platform/effects/Haptics.h"

union SDL_Event;
struct _SDL_GameController;

namespace client {

// Stick shaping: raw axes (-1..1, y down as the pad reports it) to a joystick value (y up, length
// at most 1). Inside the dead zone it reads zero; outside, the rest of the travel maps onto 0..1 so
// the smallest push past the dead zone is still a slow walk, not a jump.
glm::vec2 ShapeStick(glm::vec2 raw, float deadZone);

class Gamepad {
public:
    static constexpr float deadZone = 0.2f;

    // The pad. Start opens the controller subsystem (false when there is none, and the pad stays
    // absent); Handle takes the pad plug and unplug events.
    Gamepad() = default;
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;
    bool Start();
    void Stop();
    void Handle(const SDL_Event& event);
    bool present() const { return controller != nullptr; }
    glm::vec2 Direction() const;   // the stick, or the d-pad when the stick rests; zero without a pad

    // Haptics: a short rumble, light or soft.
    void Rumble(engine::HapticImpact kind);

private:
    void OpenFirst();
    void Close();

    _SDL_GameController* controller = nullptr;
    int instanceId = -1;
    bool started = false;
};

// The game's haptics as rumble of the pad; nothing is felt without one.
class GamepadHaptics : public engine::HapticsOutput {
public:
    explicit GamepadHaptics(Gamepad& pad) : pad(pad) {}
    void Impact(engine::HapticImpact kind) override { pad.Rumble(kind); }

private:
    Gamepad& pad;
};

}  // namespace client
