// Layout: the arithmetic that places widgets (internal to the UI folder). Each object under a
// canvas has a layout space, its parent's space scaled about the object's pivot by its local scale,
// and a rectangle in it; composing the maps from the canvas down gives every rectangle in canvas
// space (reference pixels, y up), and one scale and flip gives screen pixels.
#pragma once
#include <glm/glm.hpp>

#include "platform/ui/ScreenRect.h"

namespace engine {

class Canvas;
class Camera;
class SceneObject;

struct Affine2 {
    glm::vec2 scale{1};
    glm::vec2 offset{0};
    glm::vec2 Apply(glm::vec2 point) const { return point * scale + offset; }
};

struct LayoutFrame {
    Affine2 toCanvas;            // this object's layout space to canvas space
    Affine2 parentToCanvas;
    glm::vec2 min{0};            // the rectangle, in this object's layout space
    glm::vec2 size{0};
    glm::vec2 pivotPoint{0};     // same point in the parent's space and in its own
};

struct ScreenPlacement {
    ScreenRect rect;
    glm::vec2 pivot{0};          // screen pixels
    float pixelScale = 1;        // screen pixels per reference pixel
    float depth = 0;             // world-space only
    bool visible = true;         // world-space: false without a camera
};

class Layout {
public:
    static LayoutFrame Root(glm::vec2 layoutSize);
    static LayoutFrame Child(const LayoutFrame& parent, const SceneObject& child);

    // Screen-space canvases: canvas space to the screen.
    static ScreenPlacement ToScreen(const LayoutFrame& frame, float scaleFactor, float screenHeight);
    // World-space canvases: the object's rectangle around its world position.
    static ScreenPlacement InWorld(const SceneObject& object, const Canvas& canvas, const Camera* camera);

    // The frame of an object, walked down from its canvas (null when it has none).
    static const Canvas* FrameOf(const SceneObject& object, LayoutFrame& frame);
};

}  // namespace engine
