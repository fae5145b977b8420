// TutorialPointer: the tutorial's arrow drawn so a player cannot miss it: a large arrow bouncing over
// the target while the target is on the screen, and an arrow on the screen's edge, pointing the way,
// while it is not. The target is the object the game draws as "tutorial.arrow".
#pragma once
#include <glm/glm.hpp>

struct ImDrawList;

namespace engine {
class Runtime;
}

namespace client {

struct PointerMark {
    glm::vec2 at{0};            // the arrow's tip, in pixels
    float angleDegrees = 90;    // the way it points (0 right, 90 down, screen clockwise)
    bool onScreen = true;
};

// The pointer for a target seen at `projected` (x, y pixels, depth; negative depth is behind the
// camera): over it while it is at least `margin` pixels inside the screen, else on the edge, that
// far in, on the line from the screen's middle towards it.
PointerMark PointerFor(glm::vec3 projected, glm::vec2 screen, float margin);

class TutorialPointer {
public:
    void Paint(engine::Runtime& runtime, ImDrawList& list, glm::vec2 screen, float clock) const;
};

}  // namespace client
