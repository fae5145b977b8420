// UnlockAll: writes to the save what a player who finished a franchise has, so that the franchise
// scene opens fully built: every pad's completion, the franchise's progress and level, the first run
// and the tutorial behind, and money to spend. Call it with a current runtime, before the scene loads.
//
// The franchise's name and its pads are read from the scene file of that build index, so the save
// matches the scene as it is.
#pragma once
#include <string>

inline constexpr int unlockAllMoney = 100000;   // a balance below this is raised to it

// False with "file: /pointer: message" when the scene file cannot be read or has no level data.
bool UnlockAll(int buildIndex, std::string* problem = nullptr);

// The franchise a session shows first: the given start scene when it is a franchise, else the one
// the loading scene will open.
int FranchiseShownFirst(int startScene);
