// Meshes: the primitive shapes every look draws with, built in code with outward normals. Each one
// fills the unit box from -0.5 to 0.5 on every axis, so a look's size is the size of its bounding box.
// The capsule's caps are round when its height is twice its width, the usual proportion of a
// character; the quad lies in the XZ plane facing up; the cone points up.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Look.h"

namespace client {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;   // triangles, counter-clockwise seen from outside in a right-handed basis
};

// Round shapes have 16 facets around their axis; coarse ones 8, for things too small on screen to show
// the difference (where one thread shades every vertex, a head's eyes cost as much as its head).
enum class MeshDetail { Fine, Coarse };
MeshData BuildMesh(engine::MeshKind kind, MeshDetail detail = MeshDetail::Fine);

}  // namespace client
