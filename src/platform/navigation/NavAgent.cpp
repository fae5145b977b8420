#include "platform/navigation/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/navigation/NavigationSystem.h"
#include "platform/scene/SameBits.h"

namespace engine {

namespace {

// An object moved by more than this since the agent last placed it was moved by someone else.
constexpr float movedElsewhere = 0.01f;

// Agents walk over level floors: distances along the way are measured over the ground, and the
// height follows the path's corners.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    return degrees - 180.0f;
}

}  // namespace

bool NavAgent::SetDestination(const glm::vec3& point) {
    NavigationSystem* navigation = NavigationSystem::Current();
    if (!isActiveAndEnabled() || !navigation) return false;
    requestedDestination = point;
    destinationSet = true;
    if (navigation->MeshDue()) {
        // Before the first bake the mesh is built on the navigation frame; the request waits for it.
        path.Clear();
        plannedOn = 0;
        pathLength = 0;
        waitingForMesh = true;
        return true;
    }
    Plan(*navigation);
    return !unreachable;
}

void NavAgent::ResetPath() {
    path.Clear();
    plannedOn = 0;
    nextCorner = 0;
    pathLength = 0;
    destinationSet = false;
    waitingForMesh = false;
    unreachable = false;
    Halt();
}

bool NavAgent::Warp(const glm::vec3& point) {
    NavigationSystem* navigation = NavigationSystem::Current();
    glm::vec3 target = point;
    // A warp never builds the mesh: during a load the obstacles may not all be active yet.
    bool onMesh = navigation && navigation->IsReady() && !navigation->MeshDue() &&
                  navigation->NearestPoint(point, target);
    transform()->SetPosition(target);
    placedAt = target;
    ResetPath();
    return onMesh;
}

float NavAgent::remainingDistance() const {
    if (!destinationSet) return 0;
    if (waitingForMesh || unreachable) return std::numeric_limits<float>::infinity();
    return pathLength;
}

glm::vec3 NavAgent::steeringTarget() const {
    if (path.count == 0) return transform()->position();
    return path.corners[size_t(std::min(nextCorner, path.count - 1))];
}

void NavAgent::OnActivate() {
    placedAt = transform()->position();
    if (auto* navigation = NavigationSystem::Current()) navigation->AddAgent(this);
}

void NavAgent::OnDeactivate() {
    if (auto* navigation = NavigationSystem::Current()) navigation->RemoveAgent(this);
    ResetPath();
}

void NavAgent::Plan(NavigationSystem& navigation) {
    waitingForMesh = false;
    placedAt = transform()->position();
    // Standing agents asked for the same place each frame keep the path they were given.
    const bool same = plannedOn != 0 && plannedOn == navigation.meshGeneration() && navigation.IsReady() &&
                      SameBits(plannedFrom, placedAt) && SameBits(plannedTo, requestedDestination);
    if (!same) {
        unreachable = navigation.Plan(placedAt, requestedDestination, path, &plannedEnd) != PlanResult::Found;
        plannedFrom = placedAt;
        plannedTo = requestedDestination;
        plannedOn = navigation.meshGeneration();
    }
    nextCorner = 0;
    if (unreachable) Halt();
    pathLength = DistanceAlongPath();
}

void NavAgent::Move(NavigationSystem& navigation, float delta) {
    glm::vec3 before = transform()->position();
    glm::vec3 drift = before - placedAt;
    if (destinationSet && !waitingForMesh && glm::dot(drift, drift) > movedElsewhere * movedElsewhere)
        Plan(navigation);
    if (path.count == 0 || isStopped || delta <= 0) {
        Halt();
        return;
    }
    pathLength = DistanceAlongPath();
    float toStop = pathLength - (path.complete ? std::max(stoppingDistance, 0.0f) : 0.0f);
    if (toStop <= 0) {
        Halt();
        // A path cut short by its buffer goes on from where it ends.
        if (!path.complete) Plan(navigation);
        return;
    }
    currentSpeed = NextSpeed(toStop, delta);
    Advance(std::min(currentSpeed * delta, toStop));
    glm::vec3 after = transform()->position();
    // Floors are level, so the motion that counts is over the ground; a height step is not speed.
    currentVelocity = glm::vec3(after.x - before.x, 0, after.z - before.z) / delta;
    pathLength = DistanceAlongPath();
    if (updateRotation) TurnToward(currentVelocity, delta);
}

float NavAgent::NextSpeed(float toStop, float delta) const {
    // Brake so as to come to rest at the stopping point; a cut-short path does not end there.
    float brakingSpeed = path.complete && acceleration > 0 ? std::sqrt(2 * acceleration * toStop) : speed;
    float wanted = std::min(speed, brakingSpeed);
    return acceleration > 0 ? std::min(wanted, currentSpeed + acceleration * delta) : wanted;
}

void NavAgent::Advance(float distance) {
    glm::vec3 position = transform()->position();
    while (distance > 0 && nextCorner < path.count) {
        glm::vec3 corner = path.corners[size_t(nextCorner)];
        float gap = FlatDistance(position, corner);
        if (gap <= distance) {
            position = corner;
            distance -= gap;
            ++nextCorner;
            continue;
        }
        position += (corner - position) * (distance / gap);
        distance = 0;
    }
    transform()->SetPosition(position);
    placedAt = position;
}

void NavAgent::TurnToward(const glm::vec3& direction, float delta) {
    glm::vec2 flat{direction.x, direction.z};
    if (glm::dot(flat, flat) < 1e-8f) return;
    // Yaw 0 faces +Z; a positive yaw turns +Z toward +X.
    float wantedYaw = glm::degrees(std::atan2(flat.x, flat.y));
    glm::vec3 facing = transform()->forward();
    float currentYaw = glm::degrees(std::atan2(facing.x, facing.z));
    float turn = WrapDegrees(wantedYaw - currentYaw);
    float maxTurn = angularSpeed * delta;
    turn = std::clamp(turn, -maxTurn, maxTurn);
    transform()->SetRotation(Transform::EulerToQuat({0, currentYaw + turn, 0}));
}

void NavAgent::Halt() {
    currentVelocity = glm::vec3(0);
    currentSpeed = 0;
}

float NavAgent::DistanceAlongPath() const {
    if (nextCorner >= path.count) return 0;
    glm::vec3 from = transform()->position();
    float length = 0;
    for (int i = nextCorner; i < path.count; ++i) {
        length += FlatDistance(from, path.corners[size_t(i)]);
        from = path.corners[size_t(i)];
    }
    return length;
}

}  // namespace engine
