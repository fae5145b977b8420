/*
 * Runs the Recast pipeline from floor triangles to a Detour mesh: solid heightfield, compact
 * field, contours, polygons, tile data. BuildNavMesh drives the stages in that order, and a stage
 * that fails yields null, which ends the build with a null mesh. One rcConfig, made from the
 * settings in metres, carries the cell sizes and limits through the stages. The Recast
 * intermediates sit in unique_ptrs with Recast's own free functions, so an early return leaks
 * nothing. FootprintOf stands apart from the pipeline and prepares its obstacle input.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace engine {

namespace {

// Detour's default query filter passes only polygons that have at least one flag set, so walkable
// ones need this bit.
constexpr unsigned short walkableFlag = 1;
// Six is the most corners per polygon that Detour accepts.
constexpr int vertsPerPolygon = 6;

template <class T, void (*Free)(T*)> struct RecastFree {
    void operator()(T* value) const { Free(value); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;

// Converts metres to whole cells, rounding against the agent: height and radius go up, climb goes
// down. By default a radius of 0.35 over cells of 0.125 is 2.8, hence 3 cells or 0.375 m, while
// height becomes 20 cells and climb 4.
rcConfig ConfigFor(const NavMeshSettings& settings) {
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.maxSlopeDegrees;
    config.walkableHeight = int(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = int(std::floor(settings.maxClimb / config.ch));
    config.walkableRadius = int(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = int(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    // Region areas count cells, so their size on the ground follows cellSize: at 0.125 m, 64 cells
    // cover one square metre.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = vertsPerPolygon;
    return config;
}

// Needs at least one triangle. The grid size is taken last because it depends on the final bounds.
void SetBounds(rcConfig& config, std::span<const glm::vec3> triangles, const NavMeshSettings& settings) {
    rcCalcBounds(&triangles[0].x, int(triangles.size()), config.bmin, config.bmax);
    // Spans get their top one cell above the heightfield's floor; starting the field just under a
    // cell below the lowest floor puts that top at the floor's own height.
    config.bmin[1] -= config.ch * 0.999f;
    config.bmax[1] += settings.agentHeight;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
}

Heightfield RasteriseFloors(rcContext& context, const rcConfig& config, std::span<const glm::vec3> triangles) {
    Heightfield field(rcAllocHeightfield());
    if (!field || !rcCreateHeightfield(&context, *field, config.width, config.height, config.bmin, config.bmax,
                                       config.cs, config.ch))
        return nullptr;
    int triangleCount = int(triangles.size() / 3);
    std::vector<int> indices(triangles.size());
    // Triangles share no vertices in this input, so vertex i is simply index i.
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = int(i);
    // Floors are level by construction, whichever way their triangles wind.
    std::vector<unsigned char> areas(size_t(triangleCount), RC_WALKABLE_AREA);
    if (!rcRasterizeTriangles(&context, &triangles[0].x, int(triangles.size()), indices.data(), areas.data(),
                              triangleCount, *field, config.walkableClimb))
        return nullptr;
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *field);
    // Drops floor with too little headroom: where another floor lies 1.5 m above, a 2 m agent
    // cannot use the lower one.
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *field);
    return field;
}

void CarveObstacles(rcContext& context, std::span<const ObstacleFootprint> obstacles, const NavMeshSettings& settings,
                    rcCompactHeightfield& field) {
    std::array<float, 3 * 8> outline{};
    for (const ObstacleFootprint& obstacle : obstacles) {
        if (obstacle.count < 3) continue;
        for (int i = 0; i < obstacle.count; ++i) {
            outline[size_t(3 * i)] = obstacle.outline[size_t(i)].x;
            // Only x and z of the outline count for the marking; the heights come from the range
            // passed with it. The footprint's 2D y is world z.
            outline[size_t(3 * i + 1)] = obstacle.bottom;
            outline[size_t(3 * i + 2)] = obstacle.outline[size_t(i)].y;
        }
        // A floor blocks when the box reaches into the height an agent stands in.
        float bottom = obstacle.bottom - settings.agentHeight;
        // The range is tested against floor heights. With an agent 2 m tall and a climb of 0.4, a
        // box from 0.5 to 1.5 blocks floors between -1.5 and 1.9, while a box hanging 2.5 m above
        // a floor leaves it open.
        float top = obstacle.top + settings.maxClimb;
        rcMarkConvexPolyArea(&context, outline.data(), obstacle.count, bottom, top, RC_NULL_AREA, field);
    }
}

CompactHeightfield WalkableField(rcContext& context, const rcConfig& config, rcHeightfield& solid,
                                 std::span<const ObstacleFootprint> obstacles, const NavMeshSettings& settings) {
    CompactHeightfield field(rcAllocCompactHeightfield());
    if (!field || !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, solid, *field))
        return nullptr;
    // Carving has to come before erosion, or the agent's radius would not be kept clear around
    // obstacles. Regions come last, as they are grown over the area that remains.
    CarveObstacles(context, obstacles, settings, *field);
    // Erosion also keeps agents off the drop where one floor ends above another, so no ledge filter.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *field)) return nullptr;
    // Monotone regions cost a third of watershed ones; the straight-path funnel hides their long
    // thin polygons.
    if (!rcBuildRegionsMonotone(&context, *field, 0, config.minRegionArea, config.mergeRegionArea)) return nullptr;
    return field;
}

// Floors are level, so the polygons need no height detail; Detour then makes its own from them.
PolyMesh BuildPolygons(rcContext& context, const rcConfig& config, rcCompactHeightfield& field) {
    ContourSet contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&context, field, config.maxSimplificationError, config.maxEdgeLen, *contours))
        return {};
    PolyMesh mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *mesh)) return nullptr;
    return mesh;
}

NavMeshPointer ToDetour(const rcConfig& config, const NavMeshSettings& settings, rcPolyMesh& mesh) {
    if (mesh.npolys == 0) return nullptr;
    // Recast leaves the flags at zero, and queries would skip every polygon if they stayed so.
    for (int i = 0; i < mesh.npolys; ++i)
        mesh.flags[i] = mesh.areas[i] == RC_WALKABLE_AREA ? walkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    // These three are in metres again, unlike the cell counts in the config.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    // Detour copies what it needs into this buffer, so the Recast mesh may be freed afterwards.
    // Until init succeeds the buffer belongs to this function, and each failure path has to free
    // it.
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;
    NavMeshPointer navMesh(dtAllocNavMesh());
    if (!navMesh) {
        dtFree(data);
        return nullptr;
    }
    // With DT_TILE_FREE_DATA the mesh owns the data, but only once init succeeded.
    if (dtStatusFailed(navMesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return nullptr;
    }
    return navMesh;
}

// Positive when origin, a, b turn counter-clockwise, zero when they lie on one line: (0,0), (1,0),
// (1,1) gives 1.
float Cross(const glm::vec2& origin, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

}  // namespace

// Defined here because the header only forward-declares dtNavMesh.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

NavMeshPointer BuildNavMesh(std::span<const glm::vec3> floorTriangles, std::span<const ObstacleFootprint> obstacles,
                            const NavMeshSettings& settings) {
    assert(floorTriangles.size() % 3 == 0);
    if (floorTriangles.empty()) return nullptr;
    rcContext context(false);
    rcConfig config = ConfigFor(settings);
    SetBounds(config, floorTriangles, settings);
    Heightfield solid = RasteriseFloors(context, config, floorTriangles);
    if (!solid) return nullptr;
    CompactHeightfield field = WalkableField(context, config, *solid, obstacles, settings);
    // The compact field holds its own copy of the spans, so the solid one can go early to lower
    // peak memory.
    solid.reset();
    if (!field) return nullptr;
    PolyMesh polygons = BuildPolygons(context, config, *field);
    if (!polygons) return nullptr;
    return ToDetour(config, settings, *polygons);
}

// Takes at most 8 points and returns a counter-clockwise outline in x and z. Duplicate and
// collinear points fall out because their cross product is zero: an upright box puts its 8 corners
// on 4 places and yields 4 corners.
ObstacleFootprint FootprintOf(std::span<const glm::vec3> corners) {
    assert(corners.size() <= 8);
    ObstacleFootprint footprint;
    if (corners.empty()) return footprint;
    std::array<glm::vec2, 8> points{};
    footprint.bottom = footprint.top = corners[0].y;
    for (size_t i = 0; i < corners.size(); ++i) {
        points[i] = {corners[i].x, corners[i].z};
        footprint.bottom = std::min(footprint.bottom, corners[i].y);
        footprint.top = std::max(footprint.top, corners[i].y);
    }
    auto end = points.begin() + std::ptrdiff_t(corners.size());
    std::sort(points.begin(), end, [](const glm::vec2& a, const glm::vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    // Monotone chain: lower hull left to right, then upper hull back.
    std::array<glm::vec2, 16> hull{};
    int count = 0;
    int pointCount = int(corners.size());
    for (int i = 0; i < pointCount; ++i) {
        while (count >= 2 && Cross(hull[size_t(count - 2)], hull[size_t(count - 1)], points[size_t(i)]) <= 0) --count;
        hull[size_t(count++)] = points[size_t(i)];
    }
    // `lower` stops this pass from popping the finished lower hull, including its rightmost point.
    for (int i = pointCount - 2, lower = count + 1; i >= 0; --i) {
        while (count >= lower && Cross(hull[size_t(count - 2)], hull[size_t(count - 1)], points[size_t(i)]) <= 0)
            --count;
        hull[size_t(count++)] = points[size_t(i)];
    }
    // The upper pass ends on the starting point again, so the last entry is dropped: the upright
    // box ends with 5 entries and keeps 4. A lone point gives 0 and two points give 2, which
    // CarveObstacles skips.
    footprint.count = std::min(std::max(count - 1, 0), 8);
    std::copy_n(hull.begin(), footprint.count, footprint.outline.begin());
    return footprint;
}

}  // namespace engine
