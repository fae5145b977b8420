#include "client/SceneDrawer.h"

#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "client/ClientCamera.h"
#include "platform/Runtime.h"
#include "platform/render/Look.h"
#include "platform/scene/Scene.h"

namespace client {

namespace {

glm::mat4 LookModel(const engine::SceneObject& object, const engine::LookData& look) {
    glm::mat4 model = glm::translate(object.transform()->localToWorld(), look.offset);
    return glm::scale(model, look.size);
}

// Looks are added as exactly MeshLook, so a type comparison spares a cast per component.
const engine::MeshLook* AsMeshLook(const engine::Component& component) {
    return typeid(component) == typeid(engine::MeshLook) ? static_cast<const engine::MeshLook*>(&component)
                                                         : nullptr;
}

}  // namespace

void SceneDrawer::Collect(engine::Runtime& runtime, const glm::mat4& view, const glm::mat4& projection,
                          RenderList& list) const {
    list.Clear();
    list.view = view;
    list.projection = projection;
    CollectScene(runtime.persistentScene(), list);
    CollectScene(runtime.activeScene(), list);
}

void SceneDrawer::Collect(engine::Runtime& runtime, const ClientCamera& camera, float aspect,
                          RenderList& list) const {
    Collect(runtime, camera.View(), camera.Projection(aspect), list);
}

void SceneDrawer::CollectScene(const engine::Scene& scene, RenderList& list) const {
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || object->destroyed()) continue;
        for (const auto& component : object->components()) {
            const engine::MeshLook* look = AsMeshLook(*component);
            if (!look || !look->visible || !look->isActiveAndEnabled()) continue;
            list.Add(look->look.mesh, LookModel(*object, look->look), look->look.color);
        }
    }
}

}  // namespace client
