// What the save says about a franchise, read the same way by the map and the timers: its progress
// (0..1, whatever was stored) and whether it is completed (its scene name is a saved key).
#pragma once
#include <string>

namespace franchise_save {

std::string ProcessKey(const std::string& sceneName);
float Progress(const std::string& sceneName);      // 0 when absent, unreadable or not a number; at most 1
bool IsCompleted(const std::string& sceneName);

}  // namespace franchise_save
