/*
 * Turns a screen size into a scale and a size in reference pixels, and tells the UISystem, when
 * the runtime has one, as the canvas activates and deactivates.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/Runtime.h"
#include "platform/ui/UISystem.h"

namespace engine {

float Canvas::ScaleFactor(glm::vec2 screenSize) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending in log space treats halving and doubling alike.
    float widthRatio = std::log2(screenSize.x / referenceResolution.x);
    float heightRatio = std::log2(screenSize.y / referenceResolution.y);
    // With a 1080x1920 reference, a 2160x1920 screen gives logs 1 and 0; a match of 0.5 yields
    // 2^0.5, about 1.41.
    return std::exp2(std::lerp(widthRatio, heightRatio, matchWidthOrHeight));
}

glm::vec2 Canvas::LayoutSize(glm::vec2 screenSize) const { return screenSize / ScaleFactor(screenSize); }

void Canvas::OnActivate() {
    if (auto* ui = Runtime::Current().Get<UISystem>()) ui->CanvasActivated(this);
}

void Canvas::OnDeactivate() {
    if (auto* ui = Runtime::Current().Get<UISystem>()) ui->CanvasDeactivated(this);
}

}  // namespace engine
