/*
 * Turns a pointer drag into a direction vector with y up. OnFrame starts, measures and ends the
 * drag; Direction prefers a source's active joystick over it.
 */
#include "platform/input/Joystick.h"

#include "platform/camera/DisplaySettings.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"

namespace engine {

glm::vec2 Joystick::ClampMagnitude(glm::vec2 value) {
    float length = glm::length(value);
    // Shorter vectors pass unchanged, which also avoids dividing by a zero length.
    return length > 1 ? value / length : value;
}

glm::vec2 Joystick::Direction() const {
    if (!isActiveAndEnabled()) return glm::vec2(0);
    const InputState& input = Input::state();
    glm::vec2 value = input.joystickActive ? input.joystick : dragging ? dragVector : glm::vec2(0);
    // Values past the dead zone are not rescaled: with 0.2, a push of 0.3 reads 0.3.
    return glm::length(value) < deadZone ? glm::vec2(0) : value;
}

bool Joystick::isActive() const {
    return isActiveAndEnabled() && (Input::state().joystickActive || dragging);
}

glm::vec2 Joystick::knob() const {
    return dragOrigin + glm::vec2(dragVector.x, -dragVector.y) * RangeInPixels();
}

void Joystick::OnDeactivate() { EndDrag(); }

void Joystick::EndDrag() {
    dragging = false;
    dragVector = glm::vec2(0);
}

void Joystick::OnFrame() {
    const InputState& input = Input::state();
    // Tests where the press happened, since the pointer may have moved before this frame.
    if (input.pointerPressed && !dragging && !UISystem::Current().IsPointerOverUI(input.pointerPressPosition)) {
        dragging = true;
        dragOrigin = input.pointerPressPosition;
    }
    if (!dragging) return;
    glm::vec2 pointer = input.pointerReleased ? input.pointerReleasePosition : input.pointerPosition;
    // With handleRange 100 and scale 2, dragging 100 pixels gives 0.5.
    glm::vec2 offset = (pointer - dragOrigin) / RangeInPixels();
    dragVector = ClampMagnitude({offset.x, -offset.y});   // screen y grows downward
    // Comes last, so a press and release within one frame leaves no drag behind.
    if (input.pointerReleased) EndDrag();
}

float Joystick::RangeInPixels() const {
    const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    float scale = canvas && canvas->renderMode == CanvasMode::ScreenSpace
                      ? canvas->ScaleFactor(DisplaySettings::Current().screenSize())
                      : 1.0f;
    float range = handleRange * scale;
    // Keeps the division in OnFrame away from zero.
    return range > 0 ? range : 1.0f;
}

}  // namespace engine
