/*
 * Brings up one game: a runtime on a given save, then the first scene, after which the owner calls
 * Step for each frame. Start has to succeed before runtime() or Step is used, as both dereference
 * the runtime unchecked.
 */
#include "app/GameSession.h"

#include "app/UnlockAll.h"
#include "core/GamePrefabs.h"
#include "platform/Runtime.h"
#include "platform/data/DataPaths.h"
#include "platform/scene/SceneManager.h"

bool GameSession::Start(const AppOptions& options, const std::string& dataDir, std::string* problem) {
    if (!dataDir.empty() && !EnsureDirectory(dataDir, problem)) return false;
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataDirectory = dataDir;
    // An empty directory name means nothing is kept on disk: saved values live in memory for this
    // session.
    runtimeOptions.inMemoryPrefs = dataDir.empty();
    runtimeOptions.seed = options.seed;
    runtimeOptions.dataRoot = options.dataRoot;
    if (!options.dataRoot.empty()) engine::SetDataRoot(options.dataRoot);   // scenes and looks follow the services
    runtimePtr = std::make_unique<engine::Runtime>(runtimeOptions);
    RegisterGamePrefabs();   // registering again is harmless; tests reach the game only through here
    if (options.unlockAll && !UnlockAll(FranchiseShownFirst(options.scene), problem)) return false;
    std::vector<engine::LoadProblem> problems;
    if (!engine::SceneManager::Instance().LoadScene(options.scene, &problems)) {
        // Every problem is passed on, one to a line; callers may also pass null and get only the
        // false.
        if (problem) {
            *problem = problems.empty() ? "scene " + std::to_string(options.scene) + ": cannot be loaded" : problems[0].ToString();
            for (size_t i = 1; i < problems.size(); ++i) *problem += "\n" + problems[i].ToString();
        }
        return false;
    }
    return true;
}

void GameSession::Step(float delta) { runtimePtr->Step(delta); }

void GameSession::Shutdown() {
    // The test lets the destructor run after a Start that failed before making a runtime.
    if (runtimePtr) runtimePtr->Quit();
}

GameSession::~GameSession() {
    Shutdown();
    runtimePtr.reset();
}
