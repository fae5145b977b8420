// SceneView: how the window sees the world this frame: through the game's main camera when the scene
// has one, else through the client's own provisional camera.
#pragma once
#include <glm/glm.hpp>

namespace client {

struct ClientCamera;

struct SceneView {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::vec4 background{0.47f, 0.68f, 0.78f, 1};
    bool fromGameCamera = false;

    // The current runtime's main camera, whose aspect follows the engine's screen size; fallback
    // (at this aspect) when there is none.
    static SceneView Choose(const ClientCamera& fallback, float aspect);
};

}  // namespace client
