/*
 * Reads a JSON scene document, checks it and turns it into a Scene in stages. Check walks the
 * document and gathers problems without creating anything; a build starts only if it finds none,
 * and the later code indexes the JSON on that strength. Start then creates the objects with their
 * transforms and registers their ids, Continue attaches looks and runs prefab builders in document
 * order, and Finish runs the postponed links and gives the scene away. The build keeps pointers
 * into the document between these calls.
 */
#include "platform/data/SceneFile.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

#include "platform/data/Layers.h"
#include "platform/data/Prefab.h"
#include "platform/render/Look.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace engine {

// Works in one pass, so the "~" of an escape is not escaped again: "a/b~c" becomes "a~1b~0c".
std::string PointerToken(std::string_view key) {
    std::string token;
    for (char c : key) {
        if (c == '~') token += "~0";
        else if (c == '/') token += "~1";
        else token += c;
    }
    return token;
}

using nlohmann::json;

// Each failure adds one problem and returns nothing. Only syntax and depth are tested here; the
// scene's contents are left to Check.
std::optional<json> SceneFile::Read(const std::string& path, std::vector<LoadProblem>& problems) {
    std::ifstream in(path);
    if (!in) {
        problems.push_back({path, "", "cannot open the file"});
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::optional<json> document;
    try {
        document = json::parse(text.str());
    } catch (const json::parse_error& error) {
        problems.push_back({path, "", std::string("not valid JSON: ") + error.what()});
        return std::nullopt;
    }
    if (auto deep = TooDeep(*document)) {
        problems.push_back({path, *deep, "nested deeper than " + std::to_string(maxDepth) + " levels"});
        return std::nullopt;
    }
    return document;
}

// Keeps its own stack of values still to visit, so a very deep document cannot exhaust the call
// stack. The steps point into the document rather than copying it.
std::optional<std::string> SceneFile::TooDeep(const json& document) {
    struct Step {
        const json* value;
        int depth;
        std::string pointer;
    };
    std::vector<Step> open{{&document, 0, ""}};
    while (!open.empty()) {
        Step step = std::move(open.back());
        open.pop_back();
        // The document itself has depth 0, so with maxDepth 64 a value at depth 64 passes and one
        // at depth 65 is reported.
        if (step.depth > maxDepth) return step.pointer.empty() ? "/" : step.pointer;
        if (step.value->is_array()) {
            // Pushed from last to first because the stack is popped from the back, so item 0 is
            // visited first. The test decrements after comparing, which keeps the unsigned index
            // from wrapping on an empty array.
            for (size_t i = step.value->size(); i-- > 0;)
                open.push_back({&(*step.value)[i], step.depth + 1, step.pointer + "/" + std::to_string(i)});
        } else if (step.value->is_object()) {
            for (auto it = step.value->begin(); it != step.value->end(); ++it)
                open.push_back({&it.value(), step.depth + 1, step.pointer + "/" + PointerToken(it.key())});
        }
    }
    return std::nullopt;
}

namespace {

// CheckObject reports a key outside this set as unknown, so a new object key has to be added here
// as well as where it is read.
const std::set<std::string> objectKeys{"id", "name", "prefab", "tag", "layer", "position", "rotation",
                                       "scale", "active", "look", "params", "children"};

// ReadVec3 indexes three items without testing them and depends on this check.
bool IsVec3(const json& v) {
    if (!v.is_array() || v.size() != 3) return false;
    for (const json& item : v)
        if (!item.is_number()) return false;
    return true;
}

// Gathers the ids of the whole tree before any object is checked, so a reference may name an
// object that comes later in the file or sits in another branch.
void CollectIds(const json& objects, const std::string& pointer, std::set<std::string>& ids,
                std::vector<ParamProblem>& problems) {
    // Wrong shapes are passed over silently here and below; CheckObjects and CheckObject report
    // them, so they are not listed twice.
    if (!objects.is_array()) return;
    for (size_t i = 0; i < objects.size(); ++i) {
        const json& object = objects[i];
        std::string at = pointer + "/" + std::to_string(i);
        if (!object.is_object()) continue;
        if (auto id = object.find("id"); id != object.end() && id->is_string()) {
            // The insert fails for an id already seen, so the first object with the id passes and
            // each later one is reported.
            if (!ids.insert(id->get<std::string>()).second)
                problems.push_back({at + "/id", "duplicate id \"" + id->get<std::string>() + "\""});
        }
        if (auto children = object.find("children"); children != object.end())
            CollectIds(*children, at + "/children", ids, problems);
    }
}

// Declared ahead because CheckObjects and CheckObject call each other for nested children.
void CheckObject(const json& object, const std::string& at, const std::function<bool(const std::string&)>& idExists,
                 std::vector<ParamProblem>& problems);

void CheckObjects(const json& objects, const std::string& pointer, const std::function<bool(const std::string&)>& idExists,
                  std::vector<ParamProblem>& problems) {
    if (!objects.is_array()) {
        problems.push_back({pointer, "expected an array of objects"});
        return;
    }
    for (size_t i = 0; i < objects.size(); ++i) CheckObject(objects[i], pointer + "/" + std::to_string(i), idExists, problems);
}

void CheckObject(const json& object, const std::string& at, const std::function<bool(const std::string&)>& idExists,
                 std::vector<ParamProblem>& problems) {
    if (!object.is_object()) {
        problems.push_back({at, "expected an object"});
        return;
    }
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!objectKeys.count(it.key())) problems.push_back({at + "/" + it.key(), "unknown key"});
    if (!object.contains("id") || !object["id"].is_string() || object["id"].get<std::string>().empty())
        problems.push_back({at + "/id", "missing id (a non-empty string)"});
    for (const char* key : {"name", "tag", "prefab"})
        if (object.contains(key) && !object[key].is_string()) problems.push_back({at + "/" + key, "expected a string"});
    for (const char* key : {"position", "rotation", "scale"})
        if (object.contains(key) && !IsVec3(object[key])) problems.push_back({at + "/" + key, "expected an array of 3 numbers"});
    if (object.contains("active") && !object["active"].is_boolean()) problems.push_back({at + "/active", "expected true or false"});
    if (object.contains("layer")) {
        const json& layer = object["layer"];
        // A negative index means the name is not a layer. The string test comes first because get
        // would throw on another type.
        if (!layer.is_string() || Layers::ToIndex(layer.get<std::string>()) < 0)
            problems.push_back({at + "/layer", "unknown layer " + layer.dump()});
    }
    if (object.contains("look")) {
        std::string lookProblem = LookTable::Check(object["look"]);
        if (!lookProblem.empty()) problems.push_back({at + "/look", lookProblem});
    }
    // Falls back to an empty object, so a prefab with required parameters is still checked when
    // "params" is left out.
    json params = object.value("params", json::object());
    if (object.contains("prefab") && object["prefab"].is_string()) {
        std::string name = object["prefab"].get<std::string>();
        if (const PrefabDescription* described = PrefabRegistry::Instance().Find(name)) {
            auto found = CheckParams(*described, params, at + "/params", idExists);
            problems.insert(problems.end(), found.begin(), found.end());
        } else {
            problems.push_back({at + "/prefab", "unknown prefab \"" + name + "\""});
        }
    } else if (object.contains("params")) {
        problems.push_back({at + "/params", "parameters without a prefab"});
    }
    if (object.contains("children")) CheckObjects(object["children"], at + "/children", idExists, problems);
}

// Only for documents that have passed Check: the value, if present, is taken to be three numbers.
glm::vec3 ReadVec3(const json& object, const char* key, glm::vec3 fallback) {
    if (!object.contains(key)) return fallback;
    const json& v = object[key];
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// A template because SceneBuild::Pending is private and cannot be named here; the compiler deduces
// it from the vector passed in.
template <class Pending>
void CreateObjects(Scene& scene, const json& objects, Transform* parent, std::vector<Pending>& pending) {
    for (const json& description : objects) {
        std::string id = description["id"].get<std::string>();
        // The id doubles as the name when none is given. Looks and prefabs wait for Continue, when
        // the whole tree exists.
        SceneObject* object = scene.CreateObject(description.value("name", id), parent, description.value("active", true));
        object->sceneId = id;
        object->tag = description.value("tag", std::string());
        object->layer = description.contains("layer") ? Layers::ToIndex(description["layer"].get<std::string>()) : 0;
        Transform* transform = object->transform();
        // Position, rotation and scale are local, so a child's values are relative to its parent.
        transform->SetLocalPosition(ReadVec3(description, "position", glm::vec3(0)));
        transform->SetLocalEulerAngles(ReadVec3(description, "rotation", glm::vec3(0)));
        transform->SetLocalScale(ReadVec3(description, "scale", glm::vec3(1)));
        // Added before the children, so a parent's builder runs before those of its children. The
        // address of the JSON is stored, which is why the document must stay alive and unchanged
        // during the build.
        pending.push_back({object, &description});
        if (description.contains("children")) CreateObjects(scene, description["children"], transform, pending);
    }
}

}  // namespace

std::vector<LoadProblem> SceneFile::Check(const json& document, const std::string& file) {
    std::vector<ParamProblem> problems;
    if (!document.is_object()) {
        return {{file, "", "expected a scene object {\"name\", \"buildIndex\", \"objects\"}"}};
    }
    // Has to come before CollectIds and CheckObjects, which recurse into children and count on the
    // depth limit.
    if (auto deep = TooDeep(document)) return {{file, *deep, "nested deeper than " + std::to_string(maxDepth) + " levels"}};
    if (!document.contains("name") || !document["name"].is_string()) problems.push_back({"/name", "missing scene name"});
    if (!document.contains("buildIndex") || !document["buildIndex"].is_number_integer())
        problems.push_back({"/buildIndex", "missing build index (a whole number)"});
    std::set<std::string> ids;
    // Stays null, so a document without "objects" is reported by CheckObjects as lacking an array.
    static const json noObjects;
    const json& objects = document.contains("objects") ? document["objects"] : noObjects;   // no copy of the whole array
    CollectIds(objects, "/objects", ids, problems);
    auto idExists = [&ids](const std::string& id) { return ids.count(id) > 0; };
    CheckObjects(objects, "/objects", idExists, problems);
    std::vector<LoadProblem> result;
    for (auto& [pointer, message] : problems) result.push_back({file, pointer, message});
    return result;
}

// The one-call form: Continue is given the full object count, so Finish finds the build complete.
std::unique_ptr<Scene> SceneFile::Build(const json& document, const std::string& file, std::vector<LoadProblem>& problems) {
    SceneBuild build;
    if (!build.Start(document, file, problems)) return nullptr;
    build.Continue(build.objectCount());
    return build.Finish();
}

// Defaulted here rather than in the header, where Scene and BuildContext are only declared;
// destroying a unique_ptr needs the complete type.
SceneBuild::SceneBuild() = default;
SceneBuild::~SceneBuild() = default;
SceneBuild::SceneBuild(SceneBuild&&) noexcept = default;
SceneBuild& SceneBuild::operator=(SceneBuild&&) noexcept = default;

bool SceneBuild::Start(const json& document, const std::string& file, std::vector<LoadProblem>& problems) {
    *this = SceneBuild();
    auto found = SceneFile::Check(document, file);
    problems.insert(problems.end(), found.begin(), found.end());
    // Tests this document's own problems, since the caller's list may already hold some from other
    // files.
    if (!found.empty()) return false;

    scene = std::make_unique<Scene>(document["name"].get<std::string>(), document["buildIndex"].get<int>());
    scene->building = true;
    CreateObjects(*scene, document["objects"], nullptr, pending);
    // Ids are registered before any builder runs, so a reference resolves even to an object
    // further on. That object's own builder may not have run yet, so anything needing its
    // components belongs in BuildContext::Later.
    for (auto& [object, description] : pending) scene->RegisterId(object);
    // Also marks the build as started: Continue and Finish do nothing without a context.
    context = std::make_unique<BuildContext>(*scene);
    return true;
}

void SceneBuild::Continue(size_t objects) {
    if (!context) return;
    // Stops at the last object: with 10 pending and 8 done, a call for 5 builds the remaining 2.
    for (size_t end = std::min(pending.size(), next + objects); next < end; ++next) {
        auto& [object, description] = pending[next];
        // Attached before the builder runs, so the builder can already find the look on its
        // object.
        if (description->contains("look")) LookTable::Attach(*object, (*description)["look"]);
        if (!description->contains("prefab")) continue;
        // Used without a null test because Start has already found this name, and the registry has
        // no way to remove one.
        const PrefabDescription* described = PrefabRegistry::Instance().Find((*description)["prefab"].get<std::string>());
        // Static because PrefabParams keeps a reference to its values and must not be left
        // pointing at a temporary.
        static const json noParams = json::object();
        const json& values = description->contains("params") ? (*description)["params"] : noParams;
        // Lives for one iteration only, while links run in Finish. A builder must therefore copy
        // what a link needs out of its params instead of capturing them by reference.
        PrefabParams params(values, described->params, scene.get());
        described->build(*object, params, *context);
    }
}

std::unique_ptr<Scene> SceneBuild::Finish() {
    // Refuses a build with objects still to do, because links may expect the components of any
    // object.
    if (!context || !built()) return nullptr;
    context->RunLinks();
    // The context refers to the scene and pending points at its objects, so both are dropped
    // before the scene leaves. A second Finish then returns null.
    context.reset();
    pending.clear();
    next = 0;
    // A member is not moved implicitly on return, and a unique_ptr cannot be copied, so the move
    // is needed.
    return std::move(scene);
}

}  // namespace engine
