/*
 * Checks the vertices and triangles that BuildMesh returns for each pairing of kind and detail:
 * their bounds, winding and normals. The fixture unpacks the pairing from the test parameter and
 * builds a fresh mesh for each test, so no state is shared. The instantiation near the end
 * multiplies six kinds by two details, which runs each parameterised test twelve times. The
 * capsule has one more test of its own, as its caps are round only once the mesh is scaled.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include <glm/glm.hpp>

#include "client/Meshes.h"

using namespace client;
using engine::MeshKind;

// Every kind at both details: the coarse meshes stand in for the fine ones and must fill the same box.
class MeshesTest : public ::testing::TestWithParam<std::tuple<MeshKind, MeshDetail>> {
protected:
    MeshKind Kind() const { return std::get<0>(GetParam()); }
    MeshData Build() const { return BuildMesh(std::get<0>(GetParam()), std::get<1>(GetParam())); }
};

TEST_P(MeshesTest, FillsTheUnitBox) {
    MeshData mesh = Build();
    ASSERT_FALSE(mesh.vertices.empty());
    // The bounds start inside out, so the first vertex replaces both.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const MeshVertex& vertex : mesh.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    // The quad lies in the plane y = 0, so its box has no height: extent 0 on axis 1, 0.5 on the
    // others.
    bool flat = Kind() == MeshKind::Quad;
    for (int axis = 0; axis < 3; ++axis) {
        float extent = flat && axis == 1 ? 0.0f : 0.5f;
        EXPECT_NEAR(low[axis], -extent, 1e-5f) << "axis " << axis;
        EXPECT_NEAR(high[axis], extent, 1e-5f) << "axis " << axis;
    }
}

TEST_P(MeshesTest, TrianglesWindTowardTheirNormals) {
    MeshData mesh = Build();
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_FALSE(mesh.indices.empty());
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        // Must come before the reads below, since an index past the end would read outside the
        // vertex array.
        ASSERT_LT(std::max({mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]}), mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        // Counter-clockwise corners give a cross product toward the viewer: edges (0,0,1) and
        // (1,0,0) give (0,1,0). A triangle without area gives zero and fails the strict
        // comparison.
        glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
        EXPECT_GT(glm::dot(facing, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
    }
}

TEST_P(MeshesTest, NormalsAreUnitAndPointOutward) {
    MeshData mesh = Build();
    for (const MeshVertex& vertex : mesh.vertices) {
        EXPECT_NEAR(glm::length(vertex.normal), 1, 1e-5f);
        // The quad's plane passes through the origin, so a normal at right angles to it has a dot
        // product of 0 with its positions.
        if (Kind() != MeshKind::Quad) {
            EXPECT_GT(glm::dot(vertex.normal, vertex.position), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, MeshesTest,
                         ::testing::Combine(::testing::Values(MeshKind::Box, MeshKind::Cylinder, MeshKind::Sphere,
                                                              MeshKind::Capsule, MeshKind::Quad, MeshKind::Cone),
                                            ::testing::Values(MeshDetail::Fine, MeshDetail::Coarse)),
                         [](const auto& info) {
                             // The suffix keeps the two details of one kind apart, as test names
                             // within a suite must be unique.
                             return std::string(engine::MeshKindName(std::get<0>(info.param))) +
                                    (std::get<1>(info.param) == MeshDetail::Coarse ? "Coarse" : "Fine");
                         });

// At a height of twice its width the capsule's caps are round: a cap point lies one radius from the
// centre of its cap.
TEST(CapsuleMesh, CapsAreRoundAtTheUsualProportion) {
    // Scaled this way the capsule is 2 tall with radius 0.5, which puts the cap centres at y = 0.5
    // and -0.5.
    const glm::vec3 proportion{1, 2, 1};
    for (MeshDetail detail : {MeshDetail::Fine, MeshDetail::Coarse})
        for (const MeshVertex& vertex : BuildMesh(MeshKind::Capsule, detail).vertices) {
            glm::vec3 p = vertex.position * proportion;
            // Skips the straight side, including the seam ring, where rounding could put a point
            // on either side of 0.5.
            if (std::abs(p.y) <= 0.5f + 1e-5f) continue;
            glm::vec3 capCenter{0, p.y > 0 ? 0.5f : -0.5f, 0};
            EXPECT_NEAR(glm::length(p - capCenter), 0.5f, 1e-4f);
        }
}
