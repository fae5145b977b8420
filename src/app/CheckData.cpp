/*
 * Checks the game's data files and gathers each complaint once, in the order found. The look table
 * and the locale keys are read first because later checks consult them. Each scene then goes
 * through reading, structure check, scene rules and a trial build, with the start point tried only
 * on a scene that passed them all; animators and models follow. The command functions print the
 * result and turn it into an exit code.
 */
#include "app/CheckData.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "app/SceneRules.h"
#include "app/StartPointCheck.h"
#ifdef TATER_HAS_CLIENT
#include "client/ModelCheck.h"
#include "client/Models.h"
#endif
#include "platform/Runtime.h"
#include "platform/animation/AnimatorControllers.h"
#include "platform/data/DataPaths.h"
#include "platform/data/Prefab.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Look.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ServicesSystem.h"
#include "platform/services/Services.h"

namespace {

// Every message reads "file: /pointer: message"; a reader that names only the file points at its root.
std::string WithPointer(const std::string& message) {
    // "looks.json: bad colour" becomes "looks.json: /: bad colour", while "looks.json: /sun: bad
    // colour" stays as it is. A message without ": " is returned unchanged.
    size_t colon = message.find(": ");
    if (colon == std::string::npos) return message;
    if (message.compare(colon + 2, 1, "/") == 0) return message;
    return message.substr(0, colon) + ": /: " + message.substr(colon + 2);
}

// Collects messages without repeats: the set remembers what was seen, the vector keeps the order
// of first appearance.
class Messages {
public:
    void Add(const std::string& message) {
        std::string line = WithPointer(message);
        // The set takes its own copy first, so the line can then be moved into the vector. Repeats
        // are recognised after the pointer is added, so both spellings of one message count as the
        // same.
        if (seen.insert(line).second) lines.push_back(std::move(line));
    }
    void Add(const std::vector<engine::LoadProblem>& problems) {
        for (const auto& problem : problems) Add(problem.ToString());
    }
    std::vector<std::string> lines;

private:
    std::set<std::string> seen;
};

}  // namespace

std::vector<std::string> CheckAllData() {
    Messages messages;
    std::string problem;
    // The table stays loaded for the model check at the end, which looks up model names in it.
    if (!engine::LookTable::Instance().Load(engine::DataFile("config/looks.json"), &problem)) messages.Add(problem);
    engine::Runtime runtime;
    for (const std::string& each : engine::Services::Local().problems()) messages.Add(each);
    std::set<std::string> localeKeys;
    // localeKeys is passed on to the scene rules, so this has to run before the scene loop.
    messages.Add(CheckLocaleFiles(engine::DataFile("locale"), localeKeys));

    auto files = engine::SceneManager::Instance().SceneFiles();
    std::vector<int> indices;
    for (const auto& [index, path] : files) indices.push_back(index);
    messages.Add(CheckSceneSet(indices, engine::DataFile("scenes")));
    auto& animators = engine::AnimatorControllers::Instance();
    // Cleared before any scene is built here, because the failures are read after the loop.
    animators.Clear();
    for (const auto& [index, path] : files) {
        std::vector<engine::LoadProblem> problems;
        auto document = engine::SceneFile::Read(path, problems);
        if (document) {
            auto found = engine::SceneFile::Check(*document, path);
            problems.insert(problems.end(), found.begin(), found.end());
            // The default of -1 makes a missing buildIndex a mismatch as well: for index 3, a file
            // that says 2 and one that says nothing are both reported.
            if (found.empty() && document->value("buildIndex", -1) != index)
                problems.push_back({path, "/buildIndex", "does not match the file name's build index"});
            // The rules and the build rely on the document's structure, so they need a clean
            // structure check. A build index mismatch does not stop them, because it goes into
            // problems and not into found.
            if (found.empty()) {
                auto rules = CheckSceneRules(*document, path, index, localeKeys);
                problems.insert(problems.end(), rules.begin(), rules.end());
                // Building names every animator the scene's objects play; a missing one is told once,
                // below, in this command's own form rather than as the game's log line.
                std::vector<engine::LoadProblem> building;
                // The current level is saved and put back rather than set to a fixed one, so the
                // level chosen for this run survives the silenced build.
                const auto level = spdlog::get_level();
                spdlog::set_level(spdlog::level::off);
                engine::SceneFile::Build(*document, path, building);
                spdlog::set_level(level);
                problems.insert(problems.end(), building.begin(), building.end());
            }
        }
        // Taken after the build, so a problem from any of the four stages above keeps the scene
        // from the start point check.
        const bool passed = document && problems.empty();
        messages.Add(problems);
        if (passed) {
            // The start point check builds the scene again: its log lines are told above or by the rules.
            const auto level = spdlog::get_level();
            spdlog::set_level(spdlog::level::off);
            const std::vector<std::string> start = CheckStartPoint(*document, path);
            spdlog::set_level(level);
            for (const std::string& each : start) messages.Add(each);
        }
    }
    // Has to follow the loop, since the builds are what ask for the animators.
    messages.Add(animators.Failures());
    messages.Add(engine::AnimatorControllers::CheckAll());
#ifdef TATER_HAS_CLIENT
    // The window reads these; a model without a look of its name would never be drawn.
    const auto models = client::CheckModelFolder(engine::DataFile("models"), [](std::string_view name) {
        return engine::LookTable::Instance().Find(name) != nullptr;
    });
    messages.Add(models);
    // What passes the check the window's own reader must take as it is.
    client::ModelLibrary library;
    // The empty test comes first, so a folder already reported as faulty is not loaded and
    // complained about a second time.
    if (std::string refused; models.empty() && !library.LoadFolder(engine::DataFile("models"), &refused))
        messages.Add(engine::DataFile("models") + ": /: the model reader refused what passed the check (" + refused + ")");
#endif
    return messages.lines;
}

// Problems go to standard error and give exit code 2; standard output gets its one line only when
// there are none.
int RunCheckData() {
    auto messages = CheckAllData();
    for (const std::string& message : messages) std::fprintf(stderr, "%s\n", message.c_str());
    if (!messages.empty()) return 2;
    std::printf("check-data: every data file is valid\n");
    return 0;
}

// A required parameter prints as "name *", an optional one as "name = " and its default. Find is
// dereferenced directly because each name comes from the registry itself.
int RunListPrefabs() {
    auto& registry = engine::PrefabRegistry::Instance();
    for (const std::string& name : registry.Names()) {
        std::printf("%s\n", name.c_str());
        for (const engine::ParamDescription& param : registry.Find(name)->params)
            std::printf("    %s%s%s\n", param.name.c_str(), param.required() ? " *" : " = ",
                        param.required() ? "" : param.defaultValue.dump().c_str());
    }
    return 0;
}
