// Canvas: the root of a group of widgets. Everything below its object (down to a nested canvas) is
// laid out and drawn by it.
//
// Screen-space canvases lay widgets out in reference pixels: the canvas is referenceResolution big
// when the screen has that shape, and otherwise scales by a blend of the width and height ratios
// (matchWidthOrHeight 0 follows the width, 1 the height), so anchored widgets stay in place on any
// aspect. Layout space has its origin at the canvas's bottom-left corner with y up; screen rects
// handed to renderers are in pixels from the top-left (ScreenRect).
//
// World-space canvases place each widget at its own object's world position, drawn facing the
// camera, worldUnitsPerPixel world units per reference pixel (times the object's scale).
//
// Canvases draw in sortOrder, lowest first; equal orders draw in activation order.
#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {

enum class CanvasMode { ScreenSpace, WorldSpace };

class Canvas : public Component {
public:
    // Screen pixels per reference pixel for a screen of this size (screen-space canvases).
    float ScaleFactor(glm::vec2 screenSize) const;
    // The canvas's size in reference pixels for a screen of this size.
    glm::vec2 LayoutSize(glm::vec2 screenSize) const;

    CanvasMode renderMode = CanvasMode::ScreenSpace;
    glm::vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    float worldUnitsPerPixel = 0.01f;
    int sortOrder = 0;

private:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace engine
