/*
 * Gathers floors and obstacles into a Detour mesh, answers path and nearest-point queries on it,
 * and moves the registered agents. Floor changes only set meshDue; the bake itself happens at the
 * next query, or at the next frame that has agents. Each build takes a new generation number,
 * which is how snapped destinations kept by agents are told to be stale. Plan does the path work
 * for both agents and FindPath, but does not bake, so without a mesh it answers NoMesh.
 */
#include "platform/navigation/NavigationSystem.h"

#include <algorithm>
#include <array>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavFloor.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/scene/SameBits.h"

namespace engine {

namespace {

constexpr int maxPathPolygons = 512;
constexpr int maxSearchNodes = 4096;
// Detour answers the nearest of the polygons whose bounds touch the search box, which need not be
// the nearest polygon; a find is only trusted when it lies within the box's reach, else the box grows.
constexpr float searchReaches[] = {1.0f, 4.0f, 16.0f, 64.0f};
// Extents are half sizes, so even the smallest box looks 4 m up and down.
constexpr float searchHeight = 4.0f;

// Shared by every navigation system, so that a generation never names two meshes.
uint64_t NextGeneration() {
    // The first number handed out is 1, which leaves 0 free to mean that nothing is kept.
    static uint64_t last = 0;
    return ++last;
}

}  // namespace

// The mesh with its query and scratch buffers. The query points into navMesh, so it is declared
// after it and destroyed first. Queries overwrite the same buffers, so a result has to be copied
// out before the next one.
struct NavigationSystem::Mesh {
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    };

    NavMeshPointer navMesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    dtQueryFilter filter;
    std::array<dtPolyRef, maxPathPolygons> polygons{};
    std::array<float, 3 * NavPath::maxCorners> straight{};

    // Tries growing boxes until a find lies within the box's horizontal reach. A find 3 m away is
    // not accepted at reach 1 but is at reach 4. If none qualifies, the last find is returned;
    // with no find at all the result is 0 and `snapped` is left untouched.
    dtPolyRef Nearest(const glm::vec3& point, glm::vec3& snapped) const {
        dtPolyRef best = 0;
        for (float reach : searchReaches) {
            const float extents[3] = {reach, std::max(reach, searchHeight), reach};
            dtPolyRef ref = 0;
            glm::vec3 found;
            if (dtStatusFailed(query->findNearestPoly(&point.x, extents, &filter, &ref, &found.x)) || !ref) continue;
            best = ref;
            snapped = found;
            if (glm::length(glm::vec2(found.x - point.x, found.z - point.z)) <= reach) break;
        }
        return best;
    }
};

NavigationSystem::NavigationSystem() { agents.reserve(64); }

// Defined here, where Mesh is a complete type that unique_ptr can delete.
NavigationSystem::~NavigationSystem() = default;

NavigationSystem* NavigationSystem::Current() {
    return Runtime::HasCurrent() ? Runtime::Current().Get<NavigationSystem>() : nullptr;
}

bool NavigationSystem::IsReady() const { return mesh != nullptr; }

namespace {

// Compares exactly and in order; lists of different length are unequal.
bool SameFootprints(std::span<const ObstacleFootprint> a, std::span<const ObstacleFootprint> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ObstacleFootprint& x, const ObstacleFootprint& y) {
        return x.count == y.count && x.bottom == y.bottom && x.top == y.top && x.outline == y.outline;
    });
}

bool SameSettings(const NavMeshSettings& a, const NavMeshSettings& b) {
    return a.agentRadius == b.agentRadius && a.agentHeight == b.agentHeight && a.maxClimb == b.maxClimb &&
           a.maxSlopeDegrees == b.maxSlopeDegrees && a.cellSize == b.cellSize && a.cellHeight == b.cellHeight;
}

}  // namespace

bool NavigationSystem::Bake() {
    meshDue = false;
    ++bakes;
    std::vector<glm::vec3> triangles;
    for (NavFloor* floor : Runtime::Current().AllOfType<NavFloor>()) {
        if (!floor->isActiveAndEnabled()) continue;
        auto corners = floor->Corners();
        // Splits the rectangle along the diagonal from corner 0 to corner 2.
        triangles.insert(triangles.end(), {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
    }
    std::vector<ObstacleFootprint> obstacles;
    for (NavObstacle* obstacle : Runtime::Current().AllOfType<NavObstacle>()) {
        if (!obstacle->isActiveAndEnabled()) continue;
        auto corners = obstacle->WorldCorners();
        obstacles.push_back(FootprintOf(corners));
    }
    // A level that asks again with nothing moved (one ask per pad a save replays) keeps its mesh.
    const bool unchanged = mesh && triangles == bakedTriangles && SameFootprints(obstacles, bakedObstacles) &&
                           SameSettings(settings, bakedSettings);
    if (!unchanged) Build(std::move(triangles), std::move(obstacles));
    // Agents plan again even when the mesh was kept.
    ReplanAll();
    return IsReady();
}

void NavigationSystem::Build(std::vector<glm::vec3> triangles, std::vector<ObstacleFootprint> obstacles) {
    ++builds;
    mesh.reset();
    // Changes even if the build then fails, so that no answer from the dropped mesh is reused.
    generation = NextGeneration();
    if (NavMeshPointer built = BuildNavMesh(triangles, obstacles, settings)) {
        auto fresh = std::make_unique<Mesh>();
        fresh->navMesh = std::move(built);
        fresh->query.reset(dtAllocNavMeshQuery());
        // The mesh is published only with a working query; otherwise it stays null and IsReady()
        // is false.
        if (fresh->query && dtStatusSucceed(fresh->query->init(fresh->navMesh.get(), maxSearchNodes)))
            mesh = std::move(fresh);
    }
    // The inputs are kept after a failed build too, but Bake compares them only while a mesh
    // exists, so a failure is tried again at the next bake.
    bakedTriangles = std::move(triangles);
    bakedObstacles = std::move(obstacles);
    bakedSettings = settings;
}

void NavigationSystem::BakeIfDue() {
    if (meshDue) Bake();
}

void NavigationSystem::ReplanAll() {
    for (NavAgent* agent : agents)
        if (agent->hasDestination()) agent->Plan(*this);
}

PlanResult NavigationSystem::Plan(const glm::vec3& start, const glm::vec3& end, NavPath& out, SnappedEnd* known) {
    out.Clear();
    if (!mesh) return PlanResult::NoMesh;
    glm::vec3 from, to{0};
    dtPolyRef startRef = mesh->Nearest(start, from);
    dtPolyRef endRef = 0;
    if (known && known->generation == generation && SameBits(known->point, end)) {
        endRef = dtPolyRef(known->polygon);
        to = known->snapped;
    } else {
        endRef = mesh->Nearest(end, to);
        // A miss is remembered as well, with polygon 0, so a destination off the mesh is not
        // searched for again until the generation changes.
        if (known) *known = {end, to, uint64_t(endRef), generation};
    }
    if (!startRef || !endRef) return PlanResult::Unreachable;

    int polygonCount = 0;
    dtStatus status = mesh->query->findPath(startRef, endRef, &from.x, &to.x, &mesh->filter, mesh->polygons.data(),
                                            &polygonCount, maxPathPolygons);
    if (dtStatusFailed(status) || polygonCount == 0) return PlanResult::Unreachable;
    // When the end cannot be reached, Detour still returns a route to the nearest polygon it
    // found, so success alone does not prove arrival.
    bool reachesEnd = mesh->polygons[size_t(polygonCount - 1)] == endRef;
    // A search cut short by its buffers still heads the right way; one that ran out of mesh does not.
    bool cutShort = dtStatusDetail(status, DT_BUFFER_TOO_SMALL) || dtStatusDetail(status, DT_OUT_OF_NODES);
    if (!reachesEnd && !cutShort) return PlanResult::Unreachable;

    int cornerCount = 0;
    // For a route that was cut short, Detour clamps the end to the last polygon, so the final
    // corner lies where the known route stops.
    status = mesh->query->findStraightPath(&from.x, &to.x, mesh->polygons.data(), polygonCount, mesh->straight.data(),
                                           nullptr, nullptr, &cornerCount, NavPath::maxCorners);
    if (dtStatusFailed(status) || cornerCount == 0) return PlanResult::Unreachable;
    for (int i = 0; i < cornerCount; ++i) {
        const float* corner = &mesh->straight[size_t(3 * i)];
        out.corners[size_t(i)] = {corner[0], corner[1], corner[2]};
    }
    out.count = cornerCount;
    // Either limit makes the path incomplete: too many polygons or nodes in the search, or too
    // many corners. A way with 200 corners comes back with the first 128 and complete false.
    out.complete = reachesEnd && !dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
    return PlanResult::Found;
}

PathStatus NavigationSystem::FindPath(const glm::vec3& start, const glm::vec3& end, std::vector<glm::vec3>& corners) {
    BakeIfDue();
    corners.clear();
    NavPath found;
    switch (Plan(start, end, found)) {
    case PlanResult::NoMesh: return PathStatus::NoMesh;
    case PlanResult::Unreachable: return PathStatus::Unreachable;
    case PlanResult::Found: break;
    }
    corners.assign(found.corners.begin(), found.corners.begin() + found.count);
    return found.complete ? PathStatus::Complete : PathStatus::Partial;
}

// `out` is written only when the result is true.
bool NavigationSystem::NearestPoint(const glm::vec3& point, glm::vec3& out) {
    BakeIfDue();
    if (!mesh) return false;
    return mesh->Nearest(point, out) != 0;
}

void NavigationSystem::Frame(float delta) {
    if (agents.empty()) return;
    // Baking comes before the moves, so the agents walk on the current mesh. The loop runs over
    // the live list, so nothing called from Move may add or remove agents.
    BakeIfDue();
    for (NavAgent* agent : agents) agent->Move(*this, delta);
}

void NavigationSystem::AddAgent(NavAgent* agent) {
    // An agent listed twice would be moved twice a frame.
    if (std::find(agents.begin(), agents.end(), agent) == agents.end()) agents.push_back(agent);
}

// The list does not own its agents, so each must be removed before it is destroyed. Removing one
// that is not listed does nothing.
void NavigationSystem::RemoveAgent(NavAgent* agent) {
    agents.erase(std::remove(agents.begin(), agents.end(), agent), agents.end());
}

}  // namespace engine
