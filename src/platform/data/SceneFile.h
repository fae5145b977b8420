// SceneFile: the JSON scene format. Checks a whole document before building anything and reports
// every problem as "file: /json/pointer: message".
//
//     {"name": "Franchise", "buildIndex": 1, "objects": [
//         {"id": "field", "prefab": "PlantField", "position": [0, 0, 4], "rotation": [0, 90, 0],
//          "params": {"slots": ["@slot1", "@slot2"]}, "children": [{"id": "slot1"}, {"id": "slot2"}]}]}
//
// Object keys: id (required, unique), name (default: the id), prefab, tag, layer (a Layers name),
// position, rotation (Euler degrees), scale, active (default true), look (a looks table name or an
// inline look), params (the prefab's), children.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class BuildContext;
class Scene;
class SceneObject;

struct LoadProblem {
    std::string file;
    std::string pointer;
    std::string message;
    std::string ToString() const { return file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message; }
};

// A key as one step of a JSON pointer: "~" and "/" escaped as "~0" and "~1".
std::string PointerToken(std::string_view key);

class SceneFile {
public:
    // Data files nest no deeper than this; a deeper file is refused before anything walks it.
    static constexpr int maxDepth = 64;

    static std::optional<nlohmann::json> Read(const std::string& path, std::vector<LoadProblem>& problems);
    // The pointer of the first value nested deeper than maxDepth, if any (walked without recursion).
    static std::optional<std::string> TooDeep(const nlohmann::json& document);
    static std::vector<LoadProblem> Check(const nlohmann::json& document, const std::string& file);
    // Checks, then builds the objects into a new scene that is not yet alive (Runtime::BringToLife).
    // Null with the problems when the document does not pass.
    static std::unique_ptr<Scene> Build(const nlohmann::json& document, const std::string& file,
                                        std::vector<LoadProblem>& problems);
};

// A build spread over several calls, so a load can show how far it has come: Start checks the
// document and creates its objects, each Continue builds the looks and prefabs of the next objects,
// Finish makes the links and hands the scene over. The document must outlive the build.
class SceneBuild {
public:
    SceneBuild();
    ~SceneBuild();
    SceneBuild(SceneBuild&&) noexcept;
    SceneBuild& operator=(SceneBuild&&) noexcept;

    bool Start(const nlohmann::json& document, const std::string& file, std::vector<LoadProblem>& problems);
    void Continue(size_t objects);
    bool built() const { return next >= pending.size(); }
    float fraction() const { return pending.empty() ? 1 : float(next) / float(pending.size()); }
    size_t objectCount() const { return pending.size(); }
    std::unique_ptr<Scene> Finish();   // null unless started and built

private:
    struct Pending {
        SceneObject* object;
        const nlohmann::json* description;
    };
    std::unique_ptr<Scene> scene;
    std::unique_ptr<BuildContext> context;
    std::vector<Pending> pending;
    size_t next = 0;
};

}  // namespace engine
