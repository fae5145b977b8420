/*
 * Reading progress falls back to 0 for a missing key and again for NaN or infinity; Progress then
 * clamps that result.
 */
#include "franchise/FranchiseSave.h"

#include <algorithm>
#include <cmath>

#include "platform/prefs/Prefs.h"

namespace franchise_save {

std::string ProcessKey(const std::string& sceneName) { return "Process" + sceneName; }

float SavedProgress(const std::string& sceneName) {
    float stored = engine::Prefs::GetFloat(ProcessKey(sceneName), 0);
    return std::isfinite(stored) ? stored : 0.0f;
}

// The finite check has to come first, since std::clamp would let NaN through. A stored 1.2 gives 1
// and -0.3 gives 0.
float Progress(const std::string& sceneName) { return std::clamp(SavedProgress(sceneName), 0.0f, 1.0f); }

void SaveProgress(const std::string& sceneName, float progress) { engine::Prefs::SetFloat(ProcessKey(sceneName), progress); }

// Presence decides, not the value: even a stored 0 counts as completed.
bool IsCompleted(const std::string& sceneName) { return !sceneName.empty() && engine::Prefs::HasKey(sceneName); }

}  // namespace franchise_save
