/*
 * Paints a bouncing arrow over the tutorial's target, or at the screen's edge pointing towards it
 * when it is out of view. Paint finds the object wearing the arrow look, projects a point above it
 * through the main camera and lets PointerFor choose place and angle. Without a camera or a target
 * nothing is drawn.
 */
#include "client/TutorialPointer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <typeinfo>

#include <imgui.h>

#include "client/UiDraw.h"
#include "platform/Runtime.h"
#include "platform/camera/Camera.h"
#include "platform/render/Look.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace client {

namespace {

constexpr std::string_view pointerLook = "tutorial.arrow";
constexpr float tipHeight = 2.7f;        // world units above the target: where the arrow model's tip is
constexpr float perDegree = std::numbers::pi_v<float> / 180;

// Returns the first match in scene order, or null. The typeid test accepts exactly MeshLook, not
// classes derived from it, which makes the static_cast valid.
const engine::SceneObject* FindTarget(const engine::Scene& scene) {
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || object->destroyed()) continue;
        for (const auto& component : object->components()) {
            if (typeid(*component) != typeid(engine::MeshLook)) continue;
            const auto& look = static_cast<const engine::MeshLook&>(*component);
            if (look.visible && look.isActiveAndEnabled() && look.lookName == pointerLook) return object.get();
        }
    }
    return nullptr;
}

}  // namespace

PointerMark PointerFor(glm::vec3 projected, glm::vec2 screen, float margin) {
    glm::vec2 point{projected.x, projected.y};
    bool inside = projected.z > 0 && point.x >= margin && point.y >= margin && point.x <= screen.x - margin &&
                  point.y <= screen.y - margin;
    if (inside) return {point, 90, true};
    glm::vec2 middle = screen * 0.5f, toward = point - middle;
    if (projected.z <= 0) toward = -toward;   // behind the camera the picture is mirrored
    // A point at the very centre gives no direction, so the arrow points down.
    if (glm::length(toward) < 1e-3f) toward = {0, 1};
    // At least 1, so a margin wider than half the screen cannot turn the reach negative.
    glm::vec2 half = glm::max(middle - glm::vec2(margin), glm::vec2(1));
    // The smaller ratio is the border met first. On 800 by 600 with margin 50, a point 700 right
    // and 100 below the middle gives min(0.5, 2.5), so the mark sits at (750, 350).
    float reach = std::min(std::abs(toward.x) > 1e-6f ? half.x / std::abs(toward.x) : 1e9f,
                           std::abs(toward.y) > 1e-6f ? half.y / std::abs(toward.y) : 1e9f);
    return {middle + toward * reach, std::atan2(toward.y, toward.x) / perDegree, false};
}

void TutorialPointer::Paint(engine::Runtime& runtime, ImDrawList& list, glm::vec2 screen, float clock) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::SceneObject* target = FindTarget(runtime.activeScene());
    if (!target) target = FindTarget(runtime.persistentScene());
    if (!target) return;
    glm::vec3 projected = camera->WorldToScreenPoint(target->transform()->position() + glm::vec3(0, tipHeight, 0));
    // The depth floor covers targets at or behind the camera; the clamp keeps the arrow between 5%
    // and 12% of the screen's height.
    float length = std::clamp(camera->PixelsPerUnitAt(std::max(projected.z, 0.1f)) * 1.4f, 0.05f * screen.y, 0.12f * screen.y);
    PointerMark mark = PointerFor(projected, screen, length * 0.8f);
    float bounce = std::abs(std::sin(clock * 4)) * length * 0.35f;
    glm::vec2 along{std::cos(mark.angleDegrees * perDegree), std::sin(mark.angleDegrees * perDegree)};
    // The bounce only pulls the arrow back from its mark, by up to 0.35 of its length.
    DrawPointerArrow(list, mark.at - along * bounce, mark.angleDegrees, length);
}

}  // namespace client
