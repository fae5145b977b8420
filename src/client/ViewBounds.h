// ViewBounds: keeps the picture on the level. The ground a level lays (its floor, the lot round it)
// spans a rectangle; a view that would show ground past its edge slides back along the ground until
// it does not, and a view wider than the ground is centred on it. The view never turns or tilts for it.
#pragma once
#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace client {

// A rectangle of the ground plane in world x and z.
struct GroundRect {
    glm::vec2 min{1e30f}, max{-1e30f};

    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    void Add(glm::vec2 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
};

// The rectangle of ground (at height 0) the view shows.
GroundRect GroundSeen(const glm::mat4& view, const glm::mat4& projection);
// How far the view must slide along the ground (world x, z) to show no ground outside it; nothing for
// an empty rectangle or a view that does not look down.
glm::vec2 SlideInside(const glm::mat4& view, const glm::mat4& projection, const GroundRect& ground);

// While alive, the main camera stands slid inside the ground; after, it stands where the game put it,
// so the game's own following is untouched.
class CameraHeldInside {
public:
    explicit CameraHeldInside(const GroundRect& ground);
    ~CameraHeldInside();
    CameraHeldInside(const CameraHeldInside&) = delete;
    CameraHeldInside& operator=(const CameraHeldInside&) = delete;

private:
    engine::Transform* moved = nullptr;
    glm::vec3 placed{0};
};

}  // namespace client
