// SceneRules: what check-data asks of a scene beyond each object's own parameters: the objects the
// game needs to start play, the tutorial's references, prices that are not negative, and shelves
// with the slots their top upgrade fills.
#pragma once
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/SceneFile.h"

// Every key of every locale file, for the tutorial's hint keys.
std::vector<engine::LoadProblem> CheckSceneRules(const nlohmann::json& document, const std::string& file, int buildIndex,
                                                 const std::set<std::string>& localeKeys);

// The set of build indices must start at the loading scene (0) and go on without a gap.
std::vector<engine::LoadProblem> CheckSceneSet(const std::vector<int>& buildIndices, const std::string& folder);

// Each locale file: an object of texts; the keys go into `keys`.
std::vector<engine::LoadProblem> CheckLocaleFiles(const std::string& folder, std::set<std::string>& keys);
