/*
 * Places widgets by passing frames down the hierarchy: FrameOf finds the nearest canvas, starts
 * from Root and applies Child once per object on the way back down. ToScreen then turns the
 * finished frame into screen pixels. InWorld skips that chain and projects the object's own
 * position through a camera.
 */
#include "platform/ui/Layout.h"

#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/DisplaySettings.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace engine {

namespace {

struct RectValues {
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta;
};

// An object without a UIRect fills its parent, so grouping objects do not move their children.
constexpr RectValues fillParent{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}};
constexpr glm::vec2 worldWidgetSize{100, 100};

RectValues ValuesOf(const SceneObject& object) {
    const UIRect* rect = object.GetComponent<UIRect>();
    if (!rect) return fillParent;
    return {rect->anchorMin, rect->anchorMax, rect->pivot, rect->sizeDelta};
}

}  // namespace

LayoutFrame Layout::Root(glm::vec2 layoutSize) {
    LayoutFrame frame;
    frame.size = layoutSize;
    frame.pivotPoint = layoutSize * 0.5f;
    return frame;
}

LayoutFrame Layout::Child(const LayoutFrame& parent, const SceneObject& child) {
    RectValues values = ValuesOf(child);
    glm::vec2 anchorLow = parent.min + values.anchorMin * parent.size;
    glm::vec2 anchorHigh = parent.min + values.anchorMax * parent.size;
    LayoutFrame frame;
    frame.parentToCanvas = parent.toCanvas;
    // sizeDelta adds to the span between the anchors: in a parent 1080 wide, anchors 0 and 1 with
    // a delta of -40 give 1040. Equal anchors span nothing, so the delta is then the whole size.
    frame.size = anchorHigh - anchorLow + values.sizeDelta;
    frame.pivotPoint = glm::mix(anchorLow, anchorHigh, values.pivot) + glm::vec2(child.transform()->localPosition());
    frame.min = frame.pivotPoint - values.pivot * frame.size;
    // Own scale about the pivot, then the parent's map.
    glm::vec2 scale = glm::vec2(child.transform()->localScale());
    frame.toCanvas.scale = scale * parent.toCanvas.scale;
    // The offset keeps the pivot fixed under the scale: with the pivot at 100 and a scale of 2 it
    // is 100 - 200 = -100 in the parent's space, and 100 maps back to 100.
    frame.toCanvas.offset = parent.toCanvas.Apply(frame.pivotPoint - scale * frame.pivotPoint);
    return frame;
}

ScreenPlacement Layout::ToScreen(const LayoutFrame& frame, float scaleFactor, float screenHeight) {
    glm::vec2 a = frame.toCanvas.Apply(frame.min);
    glm::vec2 b = frame.toCanvas.Apply(frame.min + frame.size);
    // A negative scale swaps the corners, so they are sorted again to keep the size from going
    // negative.
    glm::vec2 low = glm::min(a, b), high = glm::max(a, b);
    ScreenPlacement placement;
    // The flip makes the upper edge the rectangle's min: at scale 1 on a screen 1920 high, a top
    // at y 1900 lands at 20.
    placement.rect.min = {low.x * scaleFactor, screenHeight - high.y * scaleFactor};
    placement.rect.size = (high - low) * scaleFactor;
    glm::vec2 pivot = frame.parentToCanvas.Apply(frame.pivotPoint);
    placement.pivot = {pivot.x * scaleFactor, screenHeight - pivot.y * scaleFactor};
    placement.pixelScale = std::abs(frame.toCanvas.scale.y) * scaleFactor;
    return placement;
}

ScreenPlacement Layout::InWorld(const SceneObject& object, const Canvas& canvas, const Camera* camera) {
    ScreenPlacement placement;
    if (!camera) {
        placement.visible = false;
        return placement;
    }
    const UIRect* rect = object.GetComponent<UIRect>();
    glm::vec2 size = rect ? rect->sizeDelta : worldWidgetSize;
    glm::vec2 pivot = rect ? rect->pivot : glm::vec2(0.5f);
    glm::vec3 projected = camera->WorldToScreenPoint(object.transform()->position());
    float pixelsPerReference = canvas.worldUnitsPerPixel * camera->PixelsPerUnitAt(projected.z);
    glm::vec2 scale = glm::abs(glm::vec2(object.transform()->lossyScale())) * pixelsPerReference;
    glm::vec2 pixels = size * scale;
    placement.pivot = glm::vec2(projected);
    // Screen y grows downward, so the distance from the top edge to the pivot is 1 - pivot.y of
    // the height.
    placement.rect.min = {projected.x - pivot.x * pixels.x, projected.y - (1 - pivot.y) * pixels.y};
    placement.rect.size = pixels;
    placement.pixelScale = scale.y;
    placement.depth = projected.z;
    placement.visible = projected.z > 0;
    return placement;
}

const Canvas* Layout::FrameOf(const SceneObject& object, LayoutFrame& frame) {
    std::vector<const SceneObject*> chain;
    const Canvas* canvas = nullptr;
    // The search includes the object itself; one that carries a canvas gets the plain root frame.
    // Without a canvas the caller's frame is left untouched.
    for (const SceneObject* at = &object; at; at = at->parentObject()) {
        canvas = at->GetComponent<Canvas>();
        if (canvas) break;
        chain.push_back(at);
    }
    if (!canvas) return nullptr;
    frame = Root(canvas->LayoutSize(DisplaySettings::Current().screenSize()));
    // The chain was gathered from the object upward, but a frame needs its parent's first, hence
    // the reverse walk.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = Child(frame, **it);
    return canvas;
}

}  // namespace engine
