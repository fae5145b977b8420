#include "platform/navigation/NavFloor.h"

#include "platform/navigation/NavigationSystem.h"

namespace engine {

std::array<glm::vec3, 4> NavFloor::Corners() const {
    glm::vec3 centre = transform()->position();
    glm::quat rotation = transform()->rotation();
    glm::vec3 alongX = rotation * glm::vec3(size.x * 0.5f, 0, 0);
    glm::vec3 alongZ = rotation * glm::vec3(0, 0, size.y * 0.5f);
    // Flatten the edges so a tilted object still gives a level floor at its height.
    alongX.y = 0;
    alongZ.y = 0;
    return {centre - alongX - alongZ, centre - alongX + alongZ, centre + alongX + alongZ, centre + alongX - alongZ};
}

void NavFloor::OnActivate() {
    if (auto* navigation = NavigationSystem::Current()) navigation->FloorsChanged();
}

void NavFloor::OnDeactivate() {
    if (auto* navigation = NavigationSystem::Current()) navigation->FloorsChanged();
}

}  // namespace engine
