/*
 * Finds scene files by the number that leads their names, builds a scene from one and makes it the
 * runtime's active scene. LoadScene does this in one call, while LoadSceneAsync only records a
 * request, which Frame then advances by one stage per call through the pending members. Both paths
 * end in Activate, which installs the scene, brings its objects to life and then tells the
 * listeners. The caller shares the AsyncLoad with the manager and reads progress, failure and
 * problems from it.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/data/DataPaths.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace fs = std::filesystem;

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Instance() { return *Runtime::Current().Get<SceneManager>(); }

void SceneManager::SetSceneDirectory(std::string path) { directory = std::move(path); }

std::map<int, std::string> SceneManager::SceneFiles() const {
    std::map<int, std::string> files;
    std::string folder = directory.empty() ? DataFile("scenes") : directory;
    std::error_code error;
    // With the error code, a folder that can't be opened gives an empty map instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        // "12_Shop.json" has its underscore at 2 and gets key 12; "_Shop.json" and "a1_Shop.json"
        // are passed over. "3_" and "03_" share key 3, and the file listed later wins, in no
        // specified order.
        size_t underscore = name.find('_');
        if (underscore == std::string::npos || underscore == 0) continue;
        bool digits = true;
        for (size_t i = 0; i < underscore; ++i) digits = digits && std::isdigit(static_cast<unsigned char>(name[i]));
        // More digits than a build index has is some other file, not a number to overflow.
        if (digits && underscore <= 9) files[std::stoi(name.substr(0, underscore))] = entry.path().string();
    }
    return files;
}

bool SceneManager::HasScene(int buildIndex) const { return SceneFiles().count(buildIndex) > 0; }

std::unique_ptr<Scene> SceneManager::BuildScene(int buildIndex, std::vector<LoadProblem>& problems) {
    auto files = SceneFiles();
    auto it = files.find(buildIndex);
    if (it == files.end()) {
        problems.push_back({"scenes", "", "no scene with build index " + std::to_string(buildIndex)});
        return nullptr;
    }
    auto document = SceneFile::Read(it->second, problems);
    if (!document) return nullptr;
    return SceneFile::Build(*document, it->second, problems);
}

static void Print(const std::vector<LoadProblem>& problems) {
    for (const LoadProblem& problem : problems) std::fprintf(stderr, "%s\n", problem.ToString().c_str());
}

bool SceneManager::LoadScene(int buildIndex, std::vector<LoadProblem>* problemsOut) {
    std::vector<LoadProblem> problems;
    auto scene = BuildScene(buildIndex, problems);
    // The caller's list is replaced, not extended, and nothing is printed when one is given.
    if (problemsOut) *problemsOut = problems;
    else Print(problems);
    if (!scene) return false;
    Activate(std::move(scene));
    return true;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    pending = std::make_shared<AsyncLoad>();
    pending->buildIndex = buildIndex;
    // The old build is dropped before the document it reads from. From here on Frame advances only
    // the new request.
    pendingBuild = SceneBuild();
    pendingDocument.reset();
    return pending;
}

// Frame by frame: read and check the file and create its objects, build them a share at a time,
// make the links, then activate. Progress follows the objects built and stops at 0.9 until the
// scene is active.
void SceneManager::Frame(float) {
    if (!pending || pending->isDone || pending->failed) return;
    // Keeps this load alive and identifiable, since a listener or callback may request another
    // load and replace pending.
    std::shared_ptr<AsyncLoad> load = pending;
    if (!pendingDocument) {
        if (!StartBuild(*load)) {
            Print(load->problems);
            load->failed = true;
            return;
        }
        load->progress = readShare;
        return;
    }
    if (!pendingBuild.built()) {
        // Rounded up so that the build fits in buildFrames: 20 objects give 27 / 8 = 3 a frame,
        // 100 give 13. The minimum of 1 matters only for a scene with no objects.
        pendingBuild.Continue(std::max<size_t>(1, (pendingBuild.objectCount() + buildFrames - 1) / buildFrames));
        // Half built gives 0.1 + 0.8 * 0.5 = 0.5.
        load->progress = readShare + (progressBeforeActive - readShare) * pendingBuild.fraction();
        return;
    }
    Activate(pendingBuild.Finish());
    pendingDocument.reset();
    load->progress = 1;
    // Set before the callbacks, so they see a finished load.
    load->isDone = true;
    for (auto& callback : load->completed) callback();
    // Left alone if a callback or listener has already put a new load here.
    if (pending == load) pending.reset();
}

bool SceneManager::StartBuild(AsyncLoad& load) {
    auto files = SceneFiles();
    auto it = files.find(load.buildIndex);
    if (it == files.end()) {
        load.problems.push_back({"scenes", "", "no scene with build index " + std::to_string(load.buildIndex)});
        return false;
    }
    // Held in a member because pendingBuild goes on reading it in later frames.
    pendingDocument = SceneFile::Read(it->second, load.problems);
    if (!pendingDocument) return false;
    if (pendingBuild.Start(*pendingDocument, it->second, load.problems)) return true;
    pendingDocument.reset();
    return false;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    Runtime& runtime = Runtime::Current();
    Scene* raw = scene.get();
    runtime.SetActiveScene(std::move(scene));
    // Comes after the scene is made active and before the listeners, so they are handed a scene
    // already brought to life.
    runtime.BringToLife(*raw);
    auto current = listeners;   // listeners may change while they are told
    for (auto& [owner, listener] : current) listener(*raw);
}

void SceneManager::AddSceneLoadedListener(const void* owner, std::function<void(Scene&)> listener) {
    listeners.emplace_back(owner, std::move(listener));
}

void SceneManager::RemoveSceneLoadedListeners(const void* owner) {
    // Drops all of the owner's listeners at once, as one owner may have added several.
    std::erase_if(listeners, [owner](const auto& entry) { return entry.first == owner; });
}

}  // namespace engine
