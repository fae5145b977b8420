// A character that starts on a money pile collects it at every start, before the player has moved:
// check-data reports a scene whose start point overlaps any money area, hidden ones included.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

std::vector<std::string> CheckStartPoint(const nlohmann::json& document, const std::string& file);
