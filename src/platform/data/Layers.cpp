/*
 * Translates between layer names and numbers, a layer's number being its position in one fixed
 * table.
 */
#include "platform/data/Layers.h"

#include <array>

namespace engine {

// Inserting or reordering names renumbers the layers behind them. Names are compared exactly,
// including case, so spellings must match those the callers use.
static constexpr std::array<std::string_view, 25> layerNames{
    "Default", "Player", "PlantManager", "ChipsManager", "StandManager", "BottleManager",
    "CustomerStand", "PackageServiceStand", "DriveThru", "TableManager", "TrashCan", "Unlock",
    "HR", "Upgrade", "FranchiseLogo", "Customer", "Worker", "Car", "Ground", "Obstacle",
    "Door", "Money", "UI", "Item", "CustomerStandart",
};

int Layers::ToIndex(std::string_view name) {
    for (size_t i = 0; i < layerNames.size(); ++i)
        if (layerNames[i] == name) return int(i);
    return -1;
}

std::string_view Layers::ToName(int index) {
    return index >= 0 && index < int(layerNames.size()) ? layerNames[size_t(index)] : std::string_view{};
}

int Layers::Count() { return int(layerNames.size()); }

}  // namespace engine
