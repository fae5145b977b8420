// AnimatorControllers: the controllers the game loads by name from data/animators/<name>.json, each read
// once and shared by every animator that plays it. Controllers made in code can be added by name.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/SceneFile.h"

namespace engine {

class AnimatorController;

class AnimatorControllers {
public:
    static AnimatorControllers& Instance();

    // Null when the name is not a plain file name or the file does not pass; the problems are added
    // to the list when one is given, else logged. A name that failed is not read again, and its
    // problems are told only the first time.
    std::shared_ptr<const AnimatorController> Load(const std::string& name, std::vector<LoadProblem>* problems = nullptr);
    void Add(const std::string& name, std::shared_ptr<const AnimatorController> controller);
    void Clear();
    const std::vector<LoadProblem>& Failures() const { return failures; }   // of every name that failed, once

    // Checks every file of data/animators (for check-data).
    static std::vector<LoadProblem> CheckAll();
    static bool IsPlainName(const std::string& name);   // letters, digits, '_', '-', '.'; no leading '.'

private:
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache;   // null: failed
    std::vector<LoadProblem> failures;
};

}  // namespace engine
