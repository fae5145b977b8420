/*
 * Draws each dragged joystick straight into an ImGui draw list, keeping no state between frames.
 * Paint sizes everything from RangeInPixels, so ring, knob and shadow scale together.
 */
#include "client/JoystickOverlay.h"

#include <algorithm>

#include <imgui.h>

#include "client/UiDraw.h"
#include "platform/Runtime.h"
#include "platform/input/Joystick.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace client {

// A handleRange of 50 on a screen-space canvas scaled by 2 gives 100 pixels; without such a canvas
// the scale is 1.
float JoystickOverlay::RangeInPixels(const engine::Joystick& joystick, glm::vec2 screen) {
    const engine::Canvas* canvas = joystick.gameObject()->GetComponentInParent<engine::Canvas>();
    float scale = canvas && canvas->renderMode == engine::CanvasMode::ScreenSpace ? canvas->ScaleFactor(screen) : 1.0f;
    return std::max(joystick.handleRange * scale, 1.0f);
}

void JoystickOverlay::Paint(engine::Runtime& runtime, ImDrawList& list, glm::vec2 screen) {
    // Visits every joystick without collecting them into a list each frame.
    runtime.FirstOfTypeWhere<engine::Joystick>([&](engine::Joystick* joystick) {
        // Returning false, here and after drawing, keeps the search going to the next joystick.
        if (!joystick->isActiveAndEnabled() || !joystick->isDragged()) return false;
        float range = RangeInPixels(*joystick, screen);
        glm::vec2 origin = joystick->origin(), knob = joystick->knob();
        float thickness = std::max(2.0f, range * 0.05f), knobRadius = range * 0.42f;
        list.AddCircleFilled({origin.x, origin.y}, range, PackColor({0.1f, 0.1f, 0.16f, 0.22f}));
        // The stroke is centred on its radius, so half the thickness comes off: a range of 100
        // gives a stroke from 95 to 100.
        list.AddCircle({origin.x, origin.y}, range - thickness * 0.5f, PackColor({1, 1, 1, 0.7f}), 0, thickness);
        list.AddCircleFilled({knob.x, knob.y + thickness}, knobRadius, PackColor({0.05f, 0.05f, 0.1f, 0.3f}));
        list.AddCircleFilled({knob.x, knob.y}, knobRadius, PackColor({1, 1, 1, 0.9f}));
        return false;
    });
}

}  // namespace client
