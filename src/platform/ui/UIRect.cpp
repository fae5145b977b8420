/*
 * Reads and moves a widget's pivot, either as the local position inside its parent or as a point
 * on the screen. The screen setter measures where the pivot is laid out now and shifts the
 * anchored position by the difference. On a world-space canvas both directions go through the main
 * camera instead.
 */
#include "platform/ui/UIRect.h"

#include "platform/camera/Camera.h"
#include "platform/camera/DisplaySettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"

namespace engine {

glm::vec2 UIRect::anchoredPosition() const { return glm::vec2(transform()->localPosition()); }

void UIRect::SetAnchoredPosition(glm::vec2 value) {
    glm::vec3 position = transform()->localPosition();
    // Only x and y belong to the layout; z is carried over unchanged.
    transform()->SetLocalPosition({value, position.z});
}

void UIRect::SetAnchor(glm::vec2 anchor) {
    anchorMin = anchor;
    anchorMax = anchor;
}

glm::vec2 UIRect::ScreenPosition() const {
    LayoutFrame frame;
    const Canvas* canvas = Layout::FrameOf(*gameObject(), frame);
    if (!canvas) return anchoredPosition();
    if (canvas->renderMode == CanvasMode::WorldSpace) return Layout::InWorld(*gameObject(), *canvas, Camera::Main()).pivot;
    glm::vec2 screen = DisplaySettings::Current().screenSize();
    return Layout::ToScreen(frame, canvas->ScaleFactor(screen), screen.y).pivot;
}

void UIRect::SetScreenPosition(glm::vec2 screenPoint) {
    LayoutFrame frame;
    const Canvas* canvas = Layout::FrameOf(*gameObject(), frame);
    if (!canvas) return;
    if (canvas->renderMode == CanvasMode::WorldSpace) {
        const Camera* camera = Camera::Main();
        if (!camera) return;
        // The point keeps its present depth from the camera, so the object slides across the view
        // without coming nearer.
        float depth = camera->WorldToScreenPoint(transform()->position()).z;
        transform()->SetPosition(camera->ScreenToWorldPoint({screenPoint, depth}));
        return;
    }
    glm::vec2 screen = DisplaySettings::Current().screenSize();
    float scaleFactor = canvas->ScaleFactor(screen);
    glm::vec2 now = Layout::ToScreen(frame, scaleFactor, screen.y).pivot;
    glm::vec2 pixelsPerUnit = frame.parentToCanvas.scale * scaleFactor;
    if (pixelsPerUnit.x == 0 || pixelsPerUnit.y == 0) return;   // a collapsed parent has no inside
    // Screen y grows downward and layout y upward, hence the minus below: at 2 pixels per unit, a
    // target 10 pixels right of and 20 below the pivot moves the position by (5, -10).
    glm::vec2 shift = (screenPoint - now) / pixelsPerUnit;
    SetAnchoredPosition(anchoredPosition() + glm::vec2(shift.x, -shift.y));
}

}  // namespace engine
