// Puts goods straight into the character's hands, for scripted runs: the stack shows them and the
// matching carry state takes over, as if they had just been picked up one by one.
#pragma once
#include <string>

bool IsCarryKind(const std::string& kind);   // "bottles", "chips", "packages", "plants"
std::string CarryKindNames();                // the kinds, for messages
// Replaces whatever the character held; a count of 0 empties its hands. False with the reason when
// there is no character or the count passes its capacity.
bool SetCarried(const std::string& kind, int count, std::string* problem);
