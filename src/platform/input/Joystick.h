// Joystick: the floating on-screen joystick. It appears where a pointer goes down outside every
// widget and reads the drag from there, handleRange reference pixels for a full push; a source may
// also set it directly (the autopilot, scenarios, keyboard and gamepad mapping in the client), which
// wins while it is active. Axes are -1..1 with the vector's length at most 1; up on the screen is
// positive Vertical. Released, inactive or disabled, it reads zero.
#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {

class Joystick : public Component {
public:
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    glm::vec2 Direction() const;
    bool isActive() const;          // a finger (drag) is down or a source pushes it

    // Where to draw it: the touch point and the knob, in screen pixels, while dragged.
    bool isDragged() const { return dragging; }
    glm::vec2 origin() const { return dragOrigin; }
    glm::vec2 knob() const;

    float handleRange = 100;        // reference pixels
    float deadZone = 0;             // fraction of a full push read as zero

    static glm::vec2 ClampMagnitude(glm::vec2 value);   // to length 1

private:
    void OnDeactivate() override;
    void OnFrame() override;
    void EndDrag();
    float RangeInPixels() const;

    glm::vec2 dragOrigin{0};
    glm::vec2 dragVector{0};       // already divided by the range and clamped, y up
    bool dragging = false;
};

}  // namespace engine
