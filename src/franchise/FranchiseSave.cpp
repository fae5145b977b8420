#include "franchise/FranchiseSave.h"

#include <algorithm>
#include <cmath>

#include "platform/prefs/Prefs.h"

namespace franchise_save {

std::string ProcessKey(const std::string& sceneName) { return "Process" + sceneName; }

float Progress(const std::string& sceneName) {
    float stored = engine::Prefs::GetFloat(ProcessKey(sceneName), 0);
    return std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : 0.0f;
}

bool IsCompleted(const std::string& sceneName) { return !sceneName.empty() && engine::Prefs::HasKey(sceneName); }

}  // namespace franchise_save
