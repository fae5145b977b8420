// NavMeshBuilder: turns floor rectangles and obstacle footprints into a one-tile Detour mesh with
// Recast. Floors are rasterised into a heightfield, obstacle footprints are marked unwalkable, and the
// walkable area is then eroded by the agent radius so that paths keep clear of edges and obstacles.
#pragma once
#include <array>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/navigation/NavigationSystem.h"

class dtNavMesh;

namespace engine {

// The outline of an obstacle seen from above (convex, at most 8 corners) and the heights it spans.
struct ObstacleFootprint {
    std::array<glm::vec2, 8> outline{};
    int count = 0;
    float bottom = 0;
    float top = 0;
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPointer = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// `floorTriangles` holds three corners per triangle. Null when nothing walkable is left.
NavMeshPointer BuildNavMesh(std::span<const glm::vec3> floorTriangles,
                            std::span<const ObstacleFootprint> obstacles, const NavMeshSettings& settings);

// The convex outline, seen from above, of a set of points.
ObstacleFootprint FootprintOf(std::span<const glm::vec3> corners);

}  // namespace engine
