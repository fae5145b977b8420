/*
 * Resolves a controller name to a parsed state machine and remembers the outcome, good or bad,
 * under that name. Load looks in the cache before it judges the name or touches the disk, so a
 * controller put in through Add is found without a file. The problems of names that came out null
 * gather in a second list, which Clear drops together with the cache. CheckAll uses neither and
 * parses the folder afresh.
 */
#include "platform/animation/AnimatorControllers.h"

#include <algorithm>
#include <filesystem>

#include <spdlog/spdlog.h>

#include "platform/animation/AnimatorController.h"
#include "platform/data/DataPaths.h"

namespace engine {

namespace {

constexpr const char* folder = "animators";
constexpr const char* extension = ".json";

std::string ControllerPath(const std::string& name) { return DataFile(std::string(folder) + "/" + name + extension); }

}  // namespace

AnimatorControllers& AnimatorControllers::Instance() {
    static AnimatorControllers instance;
    return instance;
}

// A slash is outside the accepted set and a leading dot is refused, so "worker-2" passes while
// "a/b" and "../x" fail. The empty test comes first because front() needs at least one character.
bool AnimatorControllers::IsPlainName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    });
}

std::shared_ptr<const AnimatorController> AnimatorControllers::Load(const std::string& name,
                                                                    std::vector<LoadProblem>* problems) {
    if (auto cached = cache.find(name); cached != cache.end()) return cached->second;
    std::vector<LoadProblem> found;
    std::shared_ptr<const AnimatorController> controller;
    // The name comes from scene data, so it must not reach outside the animators folder.
    if (!IsPlainName(name))
        found.push_back({DataFile(folder), "/" + name, "not a plain controller name (letters, digits, '_', '-', '.')"});
    else
        controller = AnimatorController::ParseFile(ControllerPath(name), found);
    if (problems) problems->insert(problems->end(), found.begin(), found.end());
    else
        for (const LoadProblem& problem : found) spdlog::error("{}", problem.ToString());
    if (!controller) failures.insert(failures.end(), found.begin(), found.end());
    cache.emplace(name, controller);
    return controller;
}

void AnimatorControllers::Add(const std::string& name, std::shared_ptr<const AnimatorController> controller) {
    // Assignment replaces an earlier entry, including the null of a failed Load. Holders of the
    // replaced controller keep it alive through their own shared_ptr.
    cache[name] = std::move(controller);
}

void AnimatorControllers::Clear() {
    cache.clear();
    failures.clear();
}

std::vector<LoadProblem> AnimatorControllers::CheckAll() {
    std::vector<LoadProblem> problems;
    std::error_code error;
    std::filesystem::path directory = DataFile(folder);
    // With the error_code overload a missing folder does not throw; it yields an empty list.
    if (!std::filesystem::is_directory(directory, error)) return problems;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    // Directory order is unspecified, so sorting keeps the problems in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        if (!IsPlainName(file.stem().string()))
            problems.push_back({file.string(), "", "not a plain controller name (letters, digits, '_', '-', '.')"});
        AnimatorController::ParseFile(file.string(), problems);
    }
    return problems;
}

}  // namespace engine
