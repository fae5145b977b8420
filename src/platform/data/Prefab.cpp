/*
 * Checks JSON parameters against what a prefab declares, then runs the prefab's builder on a new
 * object. Descriptions live in one registry and are looked up by name, both when parameters are
 * checked and when an object is made. Checking comes first and gathers problems as pairs of
 * pointer and message; the typed readers rely on it and convert without testing shapes again. A
 * builder may put off links between objects through its BuildContext, and these run after the
 * builder returns.
 */
#include "platform/data/Prefab.h"

#include <cassert>
#include <cstdio>

#include "platform/Runtime.h"
#include "platform/data/SceneFile.h"
#include "platform/scene/Scene.h"

namespace engine {

using nlohmann::json;

// Parameters.

PrefabParams::PrefabParams(const json& v, const std::vector<ParamDescription>& s, const Scene* owner)
    : values(v), descriptions(s), scene(owner) {}

// A key present in the file wins even when its value is null, so an explicit null does not fall
// back to the default. The result refers into the values or the descriptions, so both must outlive
// its use.
const json& PrefabParams::Value(const std::string& name) const {
    if (values.is_object()) {
        auto it = values.find(name);
        if (it != values.end()) return *it;
    }
    for (const ParamDescription& described : descriptions)
        if (described.name == name) return described.defaultValue;
    // Static because a reference is returned. With asserts compiled out the caller gets this null,
    // and converting it to a number or string throws a json type error.
    static const json missing;
    assert(!"a builder read a parameter its prefab does not declare");
    return missing;
}

bool PrefabParams::Has(const std::string& name) const { return values.is_object() && values.contains(name); }

int PrefabParams::Int(const std::string& name) const { return Value(name).get<int>(); }
// Whole numbers are accepted too: 2 in the file reads as 2.0f.
float PrefabParams::Float(const std::string& name) const { return Value(name).get<float>(); }
bool PrefabParams::Bool(const std::string& name) const { return Value(name).get<bool>(); }
std::string PrefabParams::String(const std::string& name) const { return Value(name).get<std::string>(); }

glm::vec3 PrefabParams::Vec3(const std::string& name) const {
    // Indexing a const json array is unchecked. CheckValue ensures three numbers for a value from
    // the file, but a default is not checked, so a declaration must give one of the same shape.
    const json& v = Value(name);
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

glm::vec4 PrefabParams::Color(const std::string& name) const {
    const json& v = Value(name);
    // Three components mean opaque: [1, 0, 0] reads as (1, 0, 0, 1).
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.0f};
}

SceneObject* PrefabParams::Resolve(const json& reference) const {
    // Covers null and also the empty object that OptionalRef uses as its default; both give no
    // object.
    if (!reference.is_string() || !scene) return nullptr;
    std::string id = reference.get<std::string>();
    // Drops the leading "@", so "@slot1" looks up "slot1".
    return scene->FindById(id.substr(1));
}

SceneObject* PrefabParams::Ref(const std::string& name) const { return Resolve(Value(name)); }

Transform* PrefabParams::RefTransform(const std::string& name) const {
    SceneObject* object = Ref(name);
    return object ? object->transform() : nullptr;
}

std::vector<SceneObject*> PrefabParams::Refs(const std::string& name) const {
    std::vector<SceneObject*> found;
    // Empty slots stay in the list as null, so positions match the file: ["@a", null, "@b"] gives
    // three entries with null in the middle. Callers must test each entry.
    for (const json& reference : Value(name)) found.push_back(Resolve(reference));
    return found;
}

std::vector<Transform*> PrefabParams::RefTransforms(const std::string& name) const {
    std::vector<Transform*> found;
    for (SceneObject* object : Refs(name)) found.push_back(object ? object->transform() : nullptr);
    return found;
}

static PrefabRef ToPrefabRef(const json& value) {
    // Null gives an empty PrefabRef. The empty object that OptionalTemplate defaults to ends the
    // same way through the fallbacks below, so builders can test empty() for both.
    if (!value.is_object()) return {};
    return {value.value("prefab", std::string()), value.value("params", json::object())};
}

PrefabRef PrefabParams::Prefab(const std::string& name) const { return ToPrefabRef(Value(name)); }

std::vector<PrefabRef> PrefabParams::Prefabs(const std::string& name) const {
    std::vector<PrefabRef> found;
    for (const json& value : Value(name)) found.push_back(ToPrefabRef(value));
    return found;
}

std::vector<int> PrefabParams::Ints(const std::string& name) const { return Value(name).get<std::vector<int>>(); }
std::vector<float> PrefabParams::Floats(const std::string& name) const { return Value(name).get<std::vector<float>>(); }
std::vector<std::string> PrefabParams::Strings(const std::string& name) const {
    return Value(name).get<std::vector<std::string>>();
}
const json& PrefabParams::Json(const std::string& name) const { return Value(name); }

void BuildContext::RunLinks() {
    // Links may add links of their own.
    for (size_t i = 0; i < links.size(); ++i) {
        // Moved out before the call because a link that adds another may reallocate the vector,
        // which would destroy the function while it runs. The loop rereads the size, so added
        // links run in this same pass.
        auto link = std::move(links[i]);
        link();
    }
    // The entries are moved-from by now; clearing them lets a later call start with only new
    // links.
    links.clear();
}

// Registry.

PrefabRegistry& PrefabRegistry::Instance() {
    // Created on the first call, so registration from another file's static initialisation finds
    // it ready.
    static PrefabRegistry registry;
    return registry;
}

void PrefabRegistry::Register(PrefabDescription described) {
    for (PrefabDescription& existing : descriptions)
        if (existing.name == described.name) {
            // Replaced in place: the name keeps its position in Names(), and a pointer from an
            // earlier Find now shows the new description.
            existing = std::move(described);
            return;
        }
    // May reallocate, so a pointer returned by Find must not be kept across a registration.
    descriptions.push_back(std::move(described));
}

const PrefabDescription* PrefabRegistry::Find(const std::string& name) const {
    for (const PrefabDescription& described : descriptions)
        if (described.name == name) return &described;
    return nullptr;
}

std::vector<std::string> PrefabRegistry::Names() const {
    std::vector<std::string> names;
    for (const PrefabDescription& described : descriptions) names.push_back(described.name);
    return names;
}

// Checking.

static std::string TypeName(ParamType type) {
    // The phrases are worded to follow "expected " and to stand in brackets after "missing
    // parameter". A new ParamType needs a case here and in CheckValue.
    switch (type) {
        case ParamType::Int: return "a whole number";
        case ParamType::Float: return "a number";
        case ParamType::Bool: return "true or false";
        case ParamType::String: return "a string";
        case ParamType::Vec3: return "an array of 3 numbers";
        case ParamType::Color: return "an array of 3 or 4 numbers";
        case ParamType::Ref: return "a reference \"@id\"";
        case ParamType::RefList: return "an array of references \"@id\"";
        case ParamType::Prefab: return "a prefab {\"prefab\": name, \"params\": {...}}";
        case ParamType::PrefabList: return "an array of prefabs";
        case ParamType::IntList: return "an array of whole numbers";
        case ParamType::FloatList: return "an array of numbers";
        case ParamType::StringList: return "an array of strings";
        case ParamType::Json: return "any value";
    }
    return "a value";
}

// Both bounds are inclusive: 3 and 4 accept a color with or without alpha.
static bool IsNumberArray(const json& v, size_t minSize, size_t maxSize) {
    if (!v.is_array() || v.size() < minSize || v.size() > maxSize) return false;
    for (const json& item : v)
        if (!item.is_number()) return false;
    return true;
}

// Takes one of json's own type tests as a member pointer. An empty array passes, so a list
// parameter may be empty.
static bool AllOf(const json& v, bool (json::*test)() const noexcept) {
    if (!v.is_array()) return false;
    for (const json& item : v)
        if (!(item.*test)()) return false;
    return true;
}

static void CheckReference(const json& v, const std::string& pointer, const std::function<bool(const std::string&)>& idExists,
                           std::vector<ParamProblem>& problems) {
    if (v.is_null()) return;   // an empty slot
    // Searching backwards from position 0 only tests the first character, so "@slot1" passes while
    // "slot1" and an empty string do not.
    if (!v.is_string() || v.get<std::string>().rfind('@', 0) != 0) {
        problems.push_back({pointer, "expected a reference \"@id\""});
        return;
    }
    std::string id = v.get<std::string>().substr(1);
    // An empty idExists skips the lookup and leaves only the form of the reference checked.
    if (idExists && !idExists(id)) problems.push_back({pointer, "no object with id \"" + id + "\""});
}

static void CheckValue(const ParamDescription& described, const json& v, const std::string& pointer,
                       const std::function<bool(const std::string&)>& idExists, std::vector<ParamProblem>& problems) {
    bool ok = true;
    // Plain types set ok and reach the shared message at the end. References and prefabs report
    // their own problems, with a more exact pointer, and return early.
    switch (described.type) {
        case ParamType::Int: ok = v.is_number_integer(); break;
        case ParamType::Float: ok = v.is_number(); break;
        case ParamType::Bool: ok = v.is_boolean(); break;
        case ParamType::String: ok = v.is_string(); break;
        case ParamType::Vec3: ok = IsNumberArray(v, 3, 3); break;
        case ParamType::Color: ok = IsNumberArray(v, 3, 4); break;
        case ParamType::IntList: ok = AllOf(v, &json::is_number_integer); break;
        case ParamType::FloatList: ok = AllOf(v, &json::is_number); break;
        case ParamType::StringList: ok = AllOf(v, &json::is_string); break;
        case ParamType::Json: break;
        case ParamType::Ref: CheckReference(v, pointer, idExists, problems); return;
        case ParamType::RefList:
            // Leaves the switch with ok still true; the test after the switch looks at the array
            // again and reports it.
            if (!v.is_array()) break;
            // The index goes into the pointer, so a bad second entry of "slots" is reported at
            // ".../slots/1".
            for (size_t i = 0; i < v.size(); ++i) CheckReference(v[i], pointer + "/" + std::to_string(i), idExists, problems);
            return;
        case ParamType::Prefab: {
            auto inner = CheckPrefabRef(v, pointer, idExists);
            problems.insert(problems.end(), inner.begin(), inner.end());
            return;
        }
        case ParamType::PrefabList:
            if (!v.is_array()) break;
            for (size_t i = 0; i < v.size(); ++i) {
                auto inner = CheckPrefabRef(v[i], pointer + "/" + std::to_string(i), idExists);
                problems.insert(problems.end(), inner.begin(), inner.end());
            }
            return;
    }
    if (!ok || ((described.type == ParamType::RefList || described.type == ParamType::PrefabList) && !v.is_array()))
        problems.push_back({pointer, "expected " + TypeName(described.type)});
}


// Compares in both directions: first each declared parameter with what was given, then each given
// key with the declarations. A required "slots" misspelled as "slot" therefore yields two
// problems, one missing and one unknown.
std::vector<ParamProblem> CheckParams(const PrefabDescription& described, const json& params, const std::string& pointer,
                                      const std::function<bool(const std::string&)>& idExists) {
    std::vector<ParamProblem> problems;
    if (!params.is_object()) {
        problems.push_back({pointer, "expected an object of parameters"});
        return problems;
    }
    for (const ParamDescription& param : described.params) {
        auto it = params.find(param.name);
        std::string at = pointer + "/" + PointerToken(param.name);
        // An absent optional parameter is skipped, so its default never goes through CheckValue.
        // That lets OptionalTemplate default to an empty object, which would be refused if written
        // in the file.
        if (it == params.end()) {
            if (param.required()) problems.push_back({at, "missing parameter (" + TypeName(param.type) + ")"});
            continue;
        }
        CheckValue(param, *it, at, idExists, problems);
    }
    for (auto it = params.begin(); it != params.end(); ++it) {
        bool declared = false;
        for (const ParamDescription& param : described.params) declared = declared || param.name == it.key();
        if (!declared) problems.push_back({pointer + "/" + PointerToken(it.key()), "unknown parameter of prefab \"" + described.name + "\""});
    }
    return problems;
}

// Calls CheckParams, which comes back here through CheckValue for nested templates, so a template
// inside a template is checked before anything is built from it.
std::vector<ParamProblem> CheckPrefabRef(const json& value, const std::string& pointer,
                                         const std::function<bool(const std::string&)>& idExists) {
    if (value.is_null()) return {};   // no template
    // The order matters: a const json may only be indexed by a key it has, so contains must come
    // before the lookup.
    if (!value.is_object() || !value.contains("prefab") || !value["prefab"].is_string())
        return {{pointer, "expected a prefab {\"prefab\": name, \"params\": {...}}"}};
    std::string name = value["prefab"].get<std::string>();
    const PrefabDescription* described = PrefabRegistry::Instance().Find(name);
    if (!described) return {{pointer + "/prefab", "unknown prefab \"" + name + "\""}};
    // Left-out params count as an empty object, so required parameters are still reported as
    // missing.
    return CheckParams(*described, value.value("params", json::object()), pointer + "/params", idExists);
}

// Instantiation.

SceneObject* Instantiate(const PrefabRef& ref, Transform* parent, bool active) {
    // Without a parent the object goes to the origin unrotated; glm's quaternion constructor takes
    // w first, so (1, 0, 0, 0) is the identity.
    return Instantiate(ref, parent ? parent->position() : glm::vec3(0), parent ? parent->rotation() : glm::quat(1, 0, 0, 0),
                       parent, active);
}

SceneObject* Instantiate(const PrefabRef& ref, const glm::vec3& position, const glm::quat& rotation, Transform* parent,
                         bool active) {
    const PrefabDescription* described = PrefabRegistry::Instance().Find(ref.prefab);
    if (!described) {
        std::fprintf(stderr, "instantiate: unknown prefab \"%s\"\n", ref.prefab.c_str());
        return nullptr;
    }
    // The parent's scene is preferred, so the child and the ids in its parameters belong to the
    // same scene as the parent.
    Scene& scene = parent && parent->gameObject()->scene() ? *parent->gameObject()->scene() : Runtime::Current().activeScene();
    // Runs before CreateObject, so a refused prefab leaves no half-made object in the scene. Ids
    // are looked up among the objects the scene has now.
    auto problems = CheckParams(*described, ref.params, "/params", [&scene](const std::string& id) { return scene.FindById(id) != nullptr; });
    if (!problems.empty()) {
        for (auto& [pointer, message] : problems)
            std::fprintf(stderr, "instantiate %s: %s: %s\n", ref.prefab.c_str(), pointer.c_str(), message.c_str());
        return nullptr;
    }
    SceneObject* object = scene.CreateObject(ref.prefab, parent, false);
    object->transform()->SetPosition(position);
    object->transform()->SetRotation(rotation);
    // Each call has its own context, so a builder that calls Instantiate gets back an object whose
    // links have already run.
    BuildContext context(scene);
    PrefabParams params(ref.params, described->params, &scene);
    described->build(*object, params, context);
    // Must come before SetActive, so the object is fully linked by the time it is switched on.
    context.RunLinks();
    object->SetActive(active);
    return object;
}

}  // namespace engine
