// ModelCheck: everything a model file must be before the library reads it (see Models.h for the
// format): the types, the ranges a drawing stays sane within, paint names that the model defines,
// and (given a lookup) a look of each model's name. Problems read "file: /json/pointer: message".
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/SceneFile.h"

namespace client {

using LookExists = std::function<bool(std::string_view lookName)>;

std::vector<engine::LoadProblem> CheckModelDocument(const nlohmann::json& document, const std::string& file,
                                                    const LookExists& lookExists = {});

// Every *.json in the folder, read as the library reads it; a look given models in two files is told.
std::vector<engine::LoadProblem> CheckModelFolder(const std::string& folder, const LookExists& lookExists = {});

}  // namespace client
