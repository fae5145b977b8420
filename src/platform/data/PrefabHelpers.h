// Shorthands for prefab builders: parameters the scene may leave out, and the component of an
// object that may be missing.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/data/Prefab.h"
#include "platform/scene/SceneObject.h"

namespace engine {

// A reference the scene may leave out (a null default would make it required).
inline ParamSpec OptionalRef(std::string name) { return ParamSpec(std::move(name), ParamType::Ref, nlohmann::json::object()); }
inline ParamSpec OptionalTemplate(std::string name) { return ParamSpec(std::move(name), ParamType::Prefab, nlohmann::json::object()); }
inline ParamSpec RefList(std::string name) { return ParamSpec(std::move(name), ParamType::RefList, nlohmann::json::array()); }

template <class T> T* ComponentOf(SceneObject* object) { return object ? object->GetComponent<T>() : nullptr; }

}  // namespace engine
