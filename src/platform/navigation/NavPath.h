// NavPath: the corners of a straight path over the walkable mesh, in a fixed buffer so that agents
// re-plan without allocating. A path longer than the buffer is cut short and marked incomplete; the
// agent plans the rest when it reaches the cut.
#pragma once
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

struct NavPath {
    static constexpr int maxCorners = 128;

    std::array<glm::vec3, maxCorners> corners{};
    int count = 0;          // corners in use; the first is the start, the last the end
    bool complete = false;  // the last corner is the destination (snapped to the mesh)

    void Clear() { count = 0; complete = false; }
};

enum class PlanResult { Found, Unreachable, NoMesh };

// A destination as the mesh of one generation snapped it, kept by an agent that asks for the same
// place frame after frame while it walks.
struct SnappedEnd {
    glm::vec3 point{0};     // as asked
    glm::vec3 snapped{0};
    uint64_t polygon = 0;   // 0: off the mesh
    uint64_t generation = 0;   // 0: nothing kept
};

// What a path query found: the whole way, a way that stops short of the end (more corners than a
// path holds, or a search cut short by its buffers; it still heads the right way), or none.
enum class PathStatus { Complete, Partial, Unreachable, NoMesh };

}  // namespace engine
