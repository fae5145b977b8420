/*
 * Builds the client's basic shapes as indexed triangles with a normal per vertex, centred on the
 * origin and at most one unit across each axis, so scaling sets their final size. BuildMesh picks
 * a builder and its roundness. Round shapes stack rings with AddRing, stitch them with JoinRings
 * and close flat ends with AddDisc; flat ones use AddFlatFace. All triangles pass through
 * AddTriangle, which settles their winding from the normals, so builders need not order vertices
 * by facing.
 */
#include "client/Meshes.h"

#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

namespace client {

namespace {

constexpr float pi = std::numbers::pi_v<float>;

uint32_t AddVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal) {
    // The normal may have any length except zero, which cannot be normalized.
    mesh.vertices.push_back({position, glm::normalize(normal)});
    return uint32_t(mesh.vertices.size() - 1);
}

// Adds the triangle facing the way its vertices' normals point; slivers at poles are dropped.
void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const MeshVertex& va = mesh.vertices[a];
    const MeshVertex& vb = mesh.vertices[b];
    const MeshVertex& vc = mesh.vertices[c];
    // The cross product's length is twice the triangle's area, so the test below catches corners
    // that coincide.
    glm::vec3 facing = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::length(facing) < 1e-7f) return;
    // Swapping two corners reverses the winding, which leaves the triangle counter-clockwise when
    // seen from the side its normals point to.
    if (glm::dot(facing, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// The corners must run around the outline in either direction, since the split follows the
// diagonal from a to c.
void AddQuad(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

// halfU runs from the centre to the middle of an edge and must be perpendicular to the unit
// normal; halfV then has the same length, making the face square. With normal (0, 1, 0) and halfU
// (0.5, 0, 0), halfV is (0, 0, -0.5).
void AddFlatFace(MeshData& mesh, glm::vec3 center, glm::vec3 normal, glm::vec3 halfU) {
    glm::vec3 halfV = glm::cross(normal, halfU);
    uint32_t first = AddVertex(mesh, center - halfU - halfV, normal);
    AddVertex(mesh, center + halfU - halfV, normal);
    AddVertex(mesh, center + halfU + halfV, normal);
    AddVertex(mesh, center - halfU + halfV, normal);
    AddQuad(mesh, first, first + 1, first + 2, first + 3);
}

MeshData BuildBox() {
    MeshData mesh;
    const std::array<std::pair<glm::vec3, glm::vec3>, 6> faces{{
        {{1, 0, 0}, {0, 0.5f, 0}}, {{-1, 0, 0}, {0, 0.5f, 0}}, {{0, 1, 0}, {0.5f, 0, 0}},
        {{0, -1, 0}, {0.5f, 0, 0}}, {{0, 0, 1}, {0.5f, 0, 0}}, {{0, 0, -1}, {0.5f, 0, 0}},
    }};
    // Faces share no vertices, because each corner needs three different normals for sharp edges:
    // 24 vertices and 12 triangles in all.
    for (const auto& [normal, halfU] : faces) AddFlatFace(mesh, normal * 0.5f, normal, halfU);
    return mesh;
}

MeshData BuildQuad() {
    MeshData mesh;
    AddFlatFace(mesh, {0, 0, 0}, {0, 1, 0}, {0.5f, 0, 0});
    return mesh;
}

glm::vec3 Around(float angle) { return {std::cos(angle), 0, std::sin(angle)}; }

// Joins consecutive rings of roundSegments + 1 vertices (the seam is doubled) starting at firstRing.
void JoinRings(MeshData& mesh, int roundSegments, uint32_t firstRing, int ringCount) {
    const uint32_t stride = roundSegments + 1;
    for (int ring = 0; ring + 1 < ringCount; ++ring)
        for (uint32_t segment = 0; segment < uint32_t(roundSegments); ++segment) {
            // With 16 segments the stride is 17, so ring 1, segment 3 starts at vertex 20 and
            // joins 20, 21, 38 and 37.
            uint32_t a = firstRing + uint32_t(ring) * stride + segment;
            uint32_t b = a + stride;
            AddQuad(mesh, a, a + 1, b + 1, b);
        }
}

// One ring of the surface of revolution: radius and height of the outline, the outline's normal.
void AddRing(MeshData& mesh, int roundSegments, float radius, float height, float normalRadial, float normalUp) {
    // The last step repeats the first position, giving the extra vertex JoinRings relies on.
    for (int segment = 0; segment <= roundSegments; ++segment) {
        glm::vec3 around = Around(2 * pi * float(segment) / roundSegments);
        AddVertex(mesh, around * radius + glm::vec3(0, height, 0),
                  around * normalRadial + glm::vec3(0, normalUp, 0));
    }
}

MeshData BuildSphere(int roundSegments) {
    MeshData mesh;
    // With 16 segments there are 8 steps and 9 rings. The first and last have practically no
    // radius, so one triangle of each quad there collapses and is dropped.
    const int sphereRings = roundSegments / 2;   // pole to pole
    for (int ring = 0; ring <= sphereRings; ++ring) {
        float polar = pi * float(ring) / sphereRings;
        AddRing(mesh, roundSegments, 0.5f * std::sin(polar), 0.5f * std::cos(polar), std::sin(polar), std::cos(polar));
    }
    JoinRings(mesh, roundSegments, 0, sphereRings + 1);
    return mesh;
}

// The rim gets its own vertices, since those of the side carry outward normals and would shade the
// edge as rounded. up is 1 for a top and -1 for a bottom.
void AddDisc(MeshData& mesh, int roundSegments, float height, float up) {
    uint32_t center = AddVertex(mesh, {0, height, 0}, {0, up, 0});
    uint32_t first = uint32_t(mesh.vertices.size());
    for (int segment = 0; segment <= roundSegments; ++segment)
        AddVertex(mesh, Around(2 * pi * float(segment) / roundSegments) * 0.5f + glm::vec3(0, height, 0),
                  {0, up, 0});
    for (uint32_t segment = 0; segment < uint32_t(roundSegments); ++segment)
        AddTriangle(mesh, center, first + segment, first + segment + 1);
}

MeshData BuildCylinder(int roundSegments) {
    MeshData mesh;
    AddRing(mesh, roundSegments, 0.5f, 0.5f, 1, 0);
    AddRing(mesh, roundSegments, 0.5f, -0.5f, 1, 0);
    // Joined from vertex 0, so the side rings have to be added before the discs.
    JoinRings(mesh, roundSegments, 0, 2);
    AddDisc(mesh, roundSegments, 0.5f, 1);
    AddDisc(mesh, roundSegments, -0.5f, -1);
    return mesh;
}

// Apex on top, base disc below; the side's normals lean up by the slope (radius 0.5 over height 1).
MeshData BuildCone(int roundSegments) {
    MeshData mesh;
    AddRing(mesh, roundSegments, 0.5f, -0.5f, 1, 0.5f);
    // The apex is a whole ring of radius 0, so each segment keeps a normal for its own direction
    // instead of sharing one.
    AddRing(mesh, roundSegments, 0, 0.5f, 1, 0.5f);
    JoinRings(mesh, roundSegments, 0, 2);
    AddDisc(mesh, roundSegments, -0.5f, -1);
    return mesh;
}

// A round capsule of width 1 and height 2, squeezed to height 1; normals follow the squeeze.
MeshData BuildCapsule(int roundSegments) {
    MeshData mesh;
    // The segment count should be a multiple of 4, as 8 and 16 are, for the caps to match the
    // roundness of the sides.
    const int capRings = roundSegments / 4;   // pole to equator of one cap
    int ringCount = 0;
    for (float capCenter : {0.5f, -0.5f}) {
        // The lower cap resumes at the equator, so that ring exists twice. With 16 segments the
        // caps run over rings 0 to 4 and 4 to 8, and joining the two equators, at heights 0.25 and
        // -0.25, forms the straight side.
        int firstRing = capCenter > 0 ? 0 : capRings;
        for (int ring = firstRing; ring <= firstRing + capRings; ++ring, ++ringCount) {
            float polar = pi * 0.5f * float(ring) / capRings;
            float radial = std::sin(polar), up = std::cos(polar);
            // Halving the height doubles the upward part of the normal before normalizing, which
            // keeps it perpendicular to the squeezed surface.
            AddRing(mesh, roundSegments, 0.5f * radial, 0.5f * (capCenter + 0.5f * up), radial, up * 2);
        }
    }
    JoinRings(mesh, roundSegments, 0, ringCount);
    return mesh;
}

}  // namespace

MeshData BuildMesh(engine::MeshKind kind, MeshDetail detail) {
    // Both counts divide by 4, as the capsule needs; the box and the quad ignore the detail.
    const int roundSegments = detail == MeshDetail::Coarse ? 8 : 16;
    switch (kind) {
        case engine::MeshKind::Box: return BuildBox();
        case engine::MeshKind::Cylinder: return BuildCylinder(roundSegments);
        case engine::MeshKind::Sphere: return BuildSphere(roundSegments);
        case engine::MeshKind::Capsule: return BuildCapsule(roundSegments);
        case engine::MeshKind::Quad: return BuildQuad();
        case engine::MeshKind::Cone: return BuildCone(roundSegments);
        case engine::MeshKind::Count: break;
    }
    // Reached for Count or a value outside the enum: debug builds stop here, while builds without
    // asserts draw a box.
    assert(false && "no mesh for this kind");
    return BuildBox();
}

}  // namespace client
