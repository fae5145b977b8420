// Shorthands for prefab builders: parameters the scene may leave out, the component of an object
// that may be missing, and a plain shape's look.
#pragma once
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/data/Prefab.h"
#include "platform/scene/SceneObject.h"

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

}  // namespace engine
