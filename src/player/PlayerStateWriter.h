// The player folder's part of the state dump: the character's carry state, what it carries, its
// speed and capacity, and the pad it is paying. Null when no character is in the level.
#pragma once
#include <nlohmann/json.hpp>

nlohmann::json WritePlayerState();
