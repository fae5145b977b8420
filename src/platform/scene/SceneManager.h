// SceneManager: scenes by build index (data/scenes/<index>_<Name>.json), loaded in single mode: the
// new scene replaces the active one, and objects marked to survive loads stay. An asynchronous load
// reads and checks the file in one frame, builds its objects over the next few, reporting progress by
// the objects built up to 0.9, then activates the scene.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/data/SceneFile.h"

namespace engine {

class Scene;

struct AsyncLoad {
    int buildIndex = -1;
    float progress = 0;
    bool isDone = false;
    bool failed = false;
    std::vector<LoadProblem> problems;
    std::vector<std::function<void()>> completed;   // called on the main thread once done
};

class SceneManager : public System {
public:
    SceneManager();
    ~SceneManager() override;
    static SceneManager& Instance();   // the current runtime's

    void SetSceneDirectory(std::string path);
    const std::string& sceneDirectory() const { return directory; }
    std::map<int, std::string> SceneFiles() const;   // build index -> file path
    bool HasScene(int buildIndex) const;
    int sceneCount() const { return int(SceneFiles().size()); }

    // Synchronous load; false with the problems printed when the file is missing or broken.
    bool LoadScene(int buildIndex, std::vector<LoadProblem>* problems = nullptr);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncLoad> currentLoad() const { return pending; }

    // Called after every scene load with the new active scene.
    void AddSceneLoadedListener(const void* owner, std::function<void(Scene&)> listener);
    void RemoveSceneLoadedListeners(const void* owner);

    void Frame(float delta) override;

private:
    static constexpr int buildFrames = 8;              // an asynchronous build takes this many frames
    static constexpr float readShare = 0.1f;           // of the progress: the file read and checked
    static constexpr float progressBeforeActive = 0.9f;

    std::unique_ptr<Scene> BuildScene(int buildIndex, std::vector<LoadProblem>& problems);
    bool StartBuild(AsyncLoad& load);
    void Activate(std::unique_ptr<Scene> scene);

    std::string directory;
    std::shared_ptr<AsyncLoad> pending;
    std::optional<nlohmann::json> pendingDocument;   // what pendingBuild reads from
    SceneBuild pendingBuild;
    std::vector<std::pair<const void*, std::function<void(Scene&)>>> listeners;
};

}  // namespace engine
