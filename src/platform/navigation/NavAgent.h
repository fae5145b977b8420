// NavAgent: moves its object over the walkable mesh to a destination along a Detour straight path.
// It speeds up by `acceleration` to `speed`, slows down so as to stop within `stoppingDistance` of the
// destination, and turns to face its motion at `angularSpeed` when `updateRotation` is set. The
// navigation system moves every active agent once a frame.
//
// A destination off the mesh is replaced by the nearest point on it; a destination the agent cannot
// reach leaves it standing with no path (remainingDistance() is then infinite). The destination stays
// set, so a later bake that opens the way sends the agent on. Disabling the component drops the path.
//
// Index: operations | state | settings | private state
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/navigation/NavPath.h"
#include "platform/scene/Component.h"

namespace engine {

class NavigationSystem;

class NavAgent : public Component {
public:
    // False when the agent is disabled or the destination cannot be reached. Before the first bake
    // the request waits for the mesh (pathPending() is true) and this returns true.
    bool SetDestination(const glm::vec3& point);
    void Stop() { isStopped = true; }     // keeps the path, stands still
    void Resume() { isStopped = false; }
    void ResetPath();                     // forgets the destination and the path
    // Puts the agent on the mesh point nearest to `point` (exactly at it when there is no mesh) and
    // forgets its path. False when no mesh point is near.
    bool Warp(const glm::vec3& point);

    // State.
    glm::vec3 velocity() const { return currentVelocity; }
    float remainingDistance() const;
    bool pathPending() const { return waitingForMesh; }
    bool hasPath() const { return path.count > 0; }
    bool hasDestination() const { return destinationSet; }
    glm::vec3 destination() const { return requestedDestination; }
    glm::vec3 steeringTarget() const;   // the corner it heads for, or its position without a path

    // Settings.
    float speed = 3.5f;              // metres per second
    float acceleration = 8.0f;       // metres per second squared
    float angularSpeed = 360.0f;     // degrees per second
    float stoppingDistance = 0.0f;   // metres short of the destination it may stop
    float radius = 0.35f;            // metres; the agent's own size (the mesh keeps NavMeshSettings::agentRadius
                                     // clear of walls and obstacles for every agent; agents do not push each other)
    bool updateRotation = true;
    bool isStopped = false;

private:
    friend class NavigationSystem;

    void OnActivate() override;
    void OnDeactivate() override;

    void Plan(NavigationSystem& navigation);
    void Move(NavigationSystem& navigation, float delta);
    float NextSpeed(float toStop, float delta) const;
    void Advance(float distance);
    void TurnToward(const glm::vec3& direction, float delta);
    void Halt();
    float DistanceAlongPath() const;

    NavPath path;
    int nextCorner = 0;
    glm::vec3 requestedDestination{0};
    glm::vec3 currentVelocity{0};
    glm::vec3 placedAt{0};   // where it last put its object; a move from elsewhere means a re-plan
    float currentSpeed = 0;
    float pathLength = 0;    // along the path from the agent to its last corner
    bool destinationSet = false;
    bool waitingForMesh = false;
    bool unreachable = false;
    // The last plan's question; asking it again of the same mesh gives the same path.
    glm::vec3 plannedFrom{0}, plannedTo{0};
    uint64_t plannedOn = 0;   // mesh generation, 0 when the path is not that plan's
    SnappedEnd plannedEnd;    // the destination as the mesh snapped it
};

}  // namespace engine
