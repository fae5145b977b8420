// What the save says about a franchise: its progress and whether it is completed (its scene name is
// a saved key). The one place that reads and writes "Process" + scene name; a stored value that is
// not a number reads as none.
#pragma once
#include <string>

namespace franchise_save {

std::string ProcessKey(const std::string& sceneName);
float SavedProgress(const std::string& sceneName);   // as stored; 0 when absent, unreadable or not a number
float Progress(const std::string& sceneName);        // the same within 0..1, as the map and the timers show it
void SaveProgress(const std::string& sceneName, float progress);
bool IsCompleted(const std::string& sceneName);

}  // namespace franchise_save
