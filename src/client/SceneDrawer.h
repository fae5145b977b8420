// SceneDrawer: turns the runtime's scenes into a RenderList. Every visible MeshLook on an object active in
// hierarchy becomes one item: the look's size and offset in the object's own frame, then the object's
// world transform. The list is refilled in place, so a steady frame allocates nothing.
#pragma once

#include "client/RenderList.h"

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace client {

struct ClientCamera;

class SceneDrawer {
public:
    // Replaces list's camera matrices and items; its light and clear colour are left as they are.
    void Collect(engine::Runtime& runtime, const glm::mat4& view, const glm::mat4& projection,
                 RenderList& list) const;
    void Collect(engine::Runtime& runtime, const ClientCamera& camera, float aspect, RenderList& list) const;
    void CollectScene(const engine::Scene& scene, RenderList& list) const;   // appends
};

}  // namespace client
