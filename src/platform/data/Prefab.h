// Prefabs: named builders that make the game's objects from JSON parameters. A scene file names a
// prefab per object; a field that holds a template holds a PrefabRef, and Instantiate calls the
// builder again. Parameters are declared so that a whole file can be checked before anything is built.
//
//     registry.Register({"PlantCreator", {{"emptyPoints", ParamType::RefList}, {"growInterval", ParamType::Float, 2.5}},
//                        [](SceneObject& object, const PrefabParams& p, BuildContext& context) { ... }});
//
// Index: parameter declarations | PrefabRef | PrefabParams | BuildContext | registry | Instantiate
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace engine {

class Scene;
class SceneObject;
class Transform;

enum class ParamType {
    Int, Float, Bool, String, Vec3, Color,   // Color is [r, g, b] or [r, g, b, a]
    Ref, RefList,                            // "@id" of another object in the same file
    Prefab, PrefabList,                      // {"prefab": "Name", "params": {...}}
    IntList, FloatList, StringList,
    Json,                                    // anything; the builder reads it as it likes
};

struct ParamDescription {
    std::string name;
    ParamType type;
    nlohmann::json defaultValue = nullptr;   // null: the parameter is required
    ParamDescription(std::string n, ParamType t) : name(std::move(n)), type(t) {}
    template <class T> ParamDescription(std::string n, ParamType t, T fallback) : name(std::move(n)), type(t), defaultValue(fallback) {}
    bool required() const { return defaultValue.is_null(); }
};

struct PrefabRef {
    std::string prefab;
    nlohmann::json params = nlohmann::json::object();
    bool empty() const { return prefab.empty(); }
};

class PrefabParams {
public:
    PrefabParams(const nlohmann::json& values, const std::vector<ParamDescription>& descriptions, const Scene* scene);

    int Int(const std::string& name) const;
    float Float(const std::string& name) const;
    bool Bool(const std::string& name) const;
    std::string String(const std::string& name) const;
    glm::vec3 Vec3(const std::string& name) const;
    glm::vec4 Color(const std::string& name) const;
    SceneObject* Ref(const std::string& name) const;                  // null when the value is null
    Transform* RefTransform(const std::string& name) const;
    std::vector<SceneObject*> Refs(const std::string& name) const;
    std::vector<Transform*> RefTransforms(const std::string& name) const;
    PrefabRef Prefab(const std::string& name) const;
    std::vector<PrefabRef> Prefabs(const std::string& name) const;
    std::vector<int> Ints(const std::string& name) const;
    std::vector<float> Floats(const std::string& name) const;
    std::vector<std::string> Strings(const std::string& name) const;
    const nlohmann::json& Json(const std::string& name) const;
    bool Has(const std::string& name) const;   // given in the file rather than defaulted

private:
    const nlohmann::json& Value(const std::string& name) const;
    SceneObject* Resolve(const nlohmann::json& reference) const;

    const nlohmann::json& values;
    const std::vector<ParamDescription>& descriptions;
    const Scene* scene;
};

class BuildContext {
public:
    explicit BuildContext(Scene& target) : scene(target) {}
    Scene& scene;
    // Runs once every object of the build exists with its components: for links between objects.
    void Later(std::function<void()> link) { links.push_back(std::move(link)); }
    void RunLinks();

private:
    std::vector<std::function<void()>> links;
};

using PrefabBuilder = std::function<void(SceneObject& object, const PrefabParams& params, BuildContext& context)>;

struct PrefabDescription {
    std::string name;
    std::vector<ParamDescription> params;
    PrefabBuilder build;
};

class PrefabRegistry {
public:
    static PrefabRegistry& Instance();
    void Register(PrefabDescription described);   // a later registration of the same name replaces the earlier
    const PrefabDescription* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::vector<PrefabDescription> descriptions;
};

// Checks a parameter object against a prefab's declarations; each problem is (json pointer, message).
// knownIds, when given, is the set of "@id" targets that references may name.
using ParamProblem = std::pair<std::string, std::string>;
std::vector<ParamProblem> CheckParams(const PrefabDescription& described, const nlohmann::json& params, const std::string& pointer,
                                      const std::function<bool(const std::string&)>& idExists);
std::vector<ParamProblem> CheckPrefabRef(const nlohmann::json& value, const std::string& pointer,
                                         const std::function<bool(const std::string&)>& idExists);

// Makes a new object from a prefab in the active scene (or under parent), inactive until built, then
// active. References in its parameters name objects of the active scene.
SceneObject* Instantiate(const PrefabRef& ref, Transform* parent = nullptr, bool active = true);
SceneObject* Instantiate(const PrefabRef& ref, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent = nullptr, bool active = true);

}  // namespace engine
