/*
 * Each frame the target is projected through the main camera; when it is out of view, the arrow is
 * turned by the ground-plane bearing from this object to the target.
 */
#include "player/PlayerObjectIndicator.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <spdlog/spdlog.h>

#include "platform/camera/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

void PlayerObjectIndicator::SetTarget(engine::Transform* newTarget) {
    target = newTarget;
    spdlog::debug("{}", target ? target->gameObject()->name : std::string("none"));
}

void PlayerObjectIndicator::OnStart() { mainCamera = engine::Camera::Main(); }

void PlayerObjectIndicator::OnFrame() {
    if (!indicator || !target || !mainCamera) return;
    const glm::vec3 screen = mainCamera->WorldToScreenPoint(target->position());
    const glm::vec2 size = mainCamera->pixelSize();
    const bool onScreen = screen.z > 0 && screen.x > 0 && screen.x < size.x && screen.y > 0 && screen.y < size.y;
    if (onScreen || !target->gameObject()->activeInHierarchy()) {
        indicator->SetActive(false);
        return;
    }
    indicator->SetActive(true);
    const glm::vec3 own = transform()->position();
    const glm::vec3 aim = target->position();
    // With x passed before z, 0 degrees is +z and 90 is +x: an offset of (1, 0, 1) gives 45,
    // applied as -45 about the z axis.
    const float degrees = std::atan2(aim.x - own.x, aim.z - own.z) * 180.0f / glm::pi<float>();
    indicator->transform()->SetEulerAngles({0, 0, -degrees});
}
