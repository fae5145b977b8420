/*
 * Holds the three values given at construction and packs them into a new property set on each
 * call, with the number kept as text.
 */
#include "franchise/LevelInfo.h"

LevelInfo::LevelInfo(int levelId, std::string levelNumber, std::string levelName)
    : levelId(levelId), levelNumber(std::move(levelNumber)), levelName(std::move(levelName)) {}

engine::EventProperties LevelInfo::GetLevelInfo() const {
    engine::EventProperties properties;
    properties.Set("fr_id", levelId).Set("fr_number", levelNumber).Set("fr_name", levelName);
    return properties;
}
