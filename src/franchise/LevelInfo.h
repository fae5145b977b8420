// LevelInfo: the analytics record of entering a franchise ("FranchiseStart").
#pragma once
#include <string>

#include "platform/services/ProductAnalytics.h"

class LevelInfo {
public:
    LevelInfo(int levelId, std::string levelNumber, std::string levelName);

    // "fr_id", "fr_number", "fr_name".
    engine::EventProperties GetLevelInfo() const;

    int levelId;
    std::string levelNumber;
    std::string levelName;
};
