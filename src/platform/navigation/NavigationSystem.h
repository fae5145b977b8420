// NavigationSystem: the walkable mesh and the agents walking on it. Bake() rebuilds the mesh from
// every active NavFloor minus every active NavObstacle (Recast, one tile) and has every agent re-plan
// its destination; a bake that finds the floors and obstacles as the last build left them keeps that
// mesh. The mesh is also built on the first frame it is needed, and again when floors changed. Frame
// moves the agents.
//
// Index: mesh | queries | frame | called by components | private state
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Runtime.h"
#include "platform/navigation/NavPath.h"

namespace engine {

class NavAgent;
struct ObstacleFootprint;

struct NavMeshSettings {
    float agentRadius = 0.35f;     // clearance kept from walls and obstacles
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;
    float maxSlopeDegrees = 45.0f;
    float cellSize = 0.125f;       // horizontal resolution of the mesh build
    float cellHeight = 0.1f;
};

class NavigationSystem : public System {
public:
    NavigationSystem();
    ~NavigationSystem() override;

    static NavigationSystem* Current();   // the current runtime's, null when it has none

    // Mesh. Bake returns whether a walkable mesh came out (false with no floor, or all carved away).
    bool Bake();
    bool IsReady() const;
    int bakeCount() const { return bakes; }
    int buildCount() const { return builds; }   // bakes that ran Recast
    NavMeshSettings settings;   // read at the next bake

    // Queries; both build the mesh first when it is due.
    // Corners from `start` to `end` (each snapped to the mesh); none unless the status is Complete
    // or Partial. A path of more than NavPath::maxCorners corners stops at the last one that fits.
    PathStatus FindPath(const glm::vec3& start, const glm::vec3& end, std::vector<glm::vec3>& corners);
    bool NearestPoint(const glm::vec3& point, glm::vec3& out);

    // Frame.
    void Frame(float delta) override;

    // Called by components.
    void AddAgent(NavAgent* agent);
    void RemoveAgent(NavAgent* agent);
    void FloorsChanged() { meshDue = true; }
    // `end` is snapped through `known` when it holds this mesh's answer for the same point.
    PlanResult Plan(const glm::vec3& start, const glm::vec3& end, NavPath& out, SnappedEnd* known = nullptr);
    bool MeshDue() const { return meshDue; }
    uint64_t meshGeneration() const { return generation; }   // changes with every mesh built or dropped

private:
    struct Mesh;

    void BakeIfDue();
    void Build(std::vector<glm::vec3> triangles, std::vector<ObstacleFootprint> obstacles);
    void ReplanAll();

    std::unique_ptr<Mesh> mesh;
    std::vector<NavAgent*> agents;
    std::vector<glm::vec3> bakedTriangles;          // what the mesh was built from
    std::vector<ObstacleFootprint> bakedObstacles;
    NavMeshSettings bakedSettings;
    int bakes = 0;
    int builds = 0;
    uint64_t generation = 0;
    bool meshDue = true;
};

}  // namespace engine
