// JoystickOverlay: the floating joystick where a drag began: a ring at its origin, a full push
// across, and the knob where the drag has it, while it is dragged.
#pragma once
#include <glm/glm.hpp>

struct ImDrawList;

namespace engine {
class Joystick;
class Runtime;
}  // namespace engine

namespace client {

class JoystickOverlay {
public:
    static float RangeInPixels(const engine::Joystick& joystick, glm::vec2 screen);   // a full push
    static void Paint(engine::Runtime& runtime, ImDrawList& list, glm::vec2 screen);
};

}  // namespace client
