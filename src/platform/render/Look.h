// Look: how an object is drawn: a primitive mesh, a colour, a size and an offset from the object.
// Looks are named in data/config/looks.json; scene objects and prefabs refer to them by name or give
// one inline ({"mesh": "box", "color": [r, g, b], "size": [x, y, z], "offset": [x, y, z]}).
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/scene/Component.h"

namespace engine {

enum class MeshKind { Box, Cylinder, Sphere, Capsule, Quad, Cone, Count };

std::string_view MeshKindName(MeshKind kind);

struct LookData {
    MeshKind mesh = MeshKind::Box;
    glm::vec4 color{1};
    glm::vec3 size{1};
    glm::vec3 offset{0};
};

class MeshLook : public Component {
public:
    LookData look;
    bool visible = true;
    std::string_view lookName;   // the table's name when attached by name (a view may draw it as a model), else ""
};

class LookTable {
public:
    static LookTable& Instance();
    bool Load(const std::string& path, std::string* problem);   // data/config/looks.json
    const LookData* Find(std::string_view name) const;
    std::string_view NameOf(std::string_view name) const;   // the table's own copy of a known name, else ""
    void Set(std::string name, LookData look);

    // "" when a look value (name or inline) is usable, else what is wrong with it.
    static std::string Check(const nlohmann::json& value);
    static bool Parse(const nlohmann::json& value, LookData& out, std::string* problem);
    // Adds a MeshLook to the object (or replaces its look); unknown names draw a grey box.
    static MeshLook* Attach(SceneObject& object, const nlohmann::json& value);
    static MeshLook* Attach(SceneObject& object, std::string_view name);

private:
    void EnsureLoaded() const;
    mutable bool loaded = false;
    mutable std::unordered_map<std::string, LookData> looks;
};

}  // namespace engine
