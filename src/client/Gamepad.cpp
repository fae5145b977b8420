/*
 * Keeps at most one game controller open and turns its stick or d-pad into a direction and haptic
 * kinds into rumble. Start opens the subsystem and the first usable pad; from then on Handle
 * follows plug and unplug events, and Direction and Rumble do nothing useful until a pad is open.
 * Stop undoes Start and may be called repeatedly.
 */
#include "client/Gamepad.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <SDL2/SDL.h>

namespace client {

namespace {

struct RumbleShape {
    float low;    // the heavy motor, 0..1
    float high;   // the light one
    Uint32 milliseconds;
};

// Indexed by the enum's value, so rows must follow its order; a kind added without a row would get
// zeros and not be felt.
constexpr std::array<RumbleShape, size_t(engine::HapticImpact::Count)> rumbles{{
    {0.15f, 0.45f, 35},   // Light: a tick
    {0.35f, 0.2f, 60},    // Soft: a gentle bump
}};

float Axis(_SDL_GameController* pad, SDL_GameControllerAxis axis) {
    // The axis runs from -32768 to 32767, so its lowest value would come out just below -1 without
    // the max.
    return std::max(-1.0f, float(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f);
}

Uint16 MotorStrength(float fraction) { return Uint16(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 65535)); }

}  // namespace

glm::vec2 ShapeStick(glm::vec2 raw, float deadZone) {
    float length = glm::length(raw);
    if (length <= deadZone || deadZone >= 1) return glm::vec2(0);
    // With a dead zone of 0.2, a push of 0.6 gives 0.4 / 0.8 = 0.5. A diagonal push can be longer
    // than 1, hence the upper limit.
    float shaped = std::min((length - deadZone) / (1 - deadZone), 1.0f);
    return glm::vec2(raw.x, -raw.y) / length * shaped;
}

Gamepad::~Gamepad() { Stop(); }

bool Gamepad::Start() {
    if (started) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    started = true;
    OpenFirst();
    return true;
}

void Gamepad::Stop() {
    // The pad has to be closed while its subsystem is still running.
    Close();
    if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started = false;
}

void Gamepad::OpenFirst() {
    for (int index = 0; !controller && index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index)) continue;
        controller = SDL_GameControllerOpen(index);
        // Device indices shift as pads come and go; the instance id stays with this pad, and
        // removal events carry it.
        if (controller) instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    }
}

void Gamepad::Close() {
    if (controller) SDL_GameControllerClose(controller);
    controller = nullptr;
    instanceId = -1;
}

void Gamepad::Handle(const SDL_Event& event) {
    if (!started) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED && !controller) OpenFirst();
    if (event.type == SDL_CONTROLLERDEVICEREMOVED && event.cdevice.which == instanceId) {
        Close();
        OpenFirst();   // another pad still plugged in takes over
    }
}

glm::vec2 Gamepad::Direction() const {
    if (!controller) return glm::vec2(0);
    glm::vec2 stick = ShapeStick({Axis(controller, SDL_CONTROLLER_AXIS_LEFTX), Axis(controller, SDL_CONTROLLER_AXIS_LEFTY)},
                                 deadZone);
    // An exact comparison works because ShapeStick returns a true zero inside the dead zone.
    if (stick != glm::vec2(0)) return stick;
    auto held = [this](SDL_GameControllerButton button) {
        return SDL_GameControllerGetButton(controller, button) ? 1.0f : 0.0f;
    };
    glm::vec2 pad{held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - held(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                  held(SDL_CONTROLLER_BUTTON_DPAD_UP) - held(SDL_CONTROLLER_BUTTON_DPAD_DOWN)};
    // Up and right together give (1, 1), scaled to about (0.71, 0.71) so diagonals are no faster;
    // opposite buttons cancel to zero, which normalize could not divide by.
    return pad == glm::vec2(0) ? pad : glm::normalize(pad);
}

void Gamepad::Rumble(engine::HapticImpact kind) {
    if (!controller || size_t(kind) >= rumbles.size()) return;
    const RumbleShape& shape = rumbles[size_t(kind)];
    SDL_GameControllerRumble(controller, MotorStrength(shape.low), MotorStrength(shape.high), shape.milliseconds);
}

}  // namespace client
