// Shorthands for prefab builders: parameters the scene may leave out, the component of an object
// that may be missing, a plain shape's look, a UI rectangle, a named sound clip, and the names a
// builder file uses (`using namespace engine::prefab;`).
#pragma once
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIRect.h"

namespace engine {

// A reference the scene may leave out (a null default would make it required).
inline ParamDescription OptionalRef(std::string name) { return ParamDescription(std::move(name), ParamType::Ref, nlohmann::json::object()); }
inline ParamDescription OptionalTemplate(std::string name) { return ParamDescription(std::move(name), ParamType::Prefab, nlohmann::json::object()); }
inline ParamDescription RefList(std::string name) { return ParamDescription(std::move(name), ParamType::RefList, nlohmann::json::array()); }

template <class T> T* ComponentOf(SceneObject* object) { return object ? object->GetComponent<T>() : nullptr; }

// A look given in place rather than by name (LookTable::Attach takes either).
inline nlohmann::json ShapeLook(const char* mesh, glm::vec3 color, glm::vec3 size, glm::vec3 offset) {
    return {{"mesh", mesh}, {"color", {color.r, color.g, color.b}}, {"size", {size.x, size.y, size.z}}, {"offset", {offset.x, offset.y, offset.z}}};
}

// A UI rectangle under `parent`, placed at `anchor` of the parent's rectangle and turning about `pivot`.
inline SceneObject* Widget(BuildContext& context, SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 pivot,
                           glm::vec2 position, glm::vec2 size) {
    SceneObject* object = context.scene.CreateObject(std::move(name), parent.transform());
    auto* rect = object->AddComponent<UIRect>();
    rect->SetAnchor(anchor);
    rect->pivot = pivot;
    rect->SetAnchoredPosition(position);
    rect->SetSize(size);
    return object;
}

// The same, turning about its anchor.
inline SceneObject* Widget(BuildContext& context, SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size) {
    return Widget(context, parent, std::move(name), anchor, anchor, position, size);
}

// A clip the game names; the output knows how it sounds, the library only needs its length. No name, no clip.
inline const AudioClip* NamedClip(const std::string& name, float length) {
    if (name.empty()) return nullptr;
    auto& library = AudioClipLibrary::Instance();
    if (const AudioClip* known = library.Find(name)) return known;
    return library.Add({name, length});
}

namespace prefab {
using engine::BuildContext;
using engine::ComponentOf;
using engine::OptionalRef;
using engine::OptionalTemplate;
using engine::ParamDescription;
using engine::ParamType;
using engine::PrefabParams;
using engine::RefList;
using engine::SceneObject;
using engine::Widget;
using nlohmann::json;
}  // namespace prefab

}  // namespace engine
