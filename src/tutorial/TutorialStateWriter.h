// The tutorial folder's part of the state dump: the last step shown, the arrow (shown, where, the
// step target it points at) and the hint. Null outside a level with a tutorial.
#pragma once
#include <nlohmann/json.hpp>

nlohmann::json WriteTutorialState();
