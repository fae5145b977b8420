/*
 * Turns an item's index into a grid cell and the cell into an offset from the pile's foot.
 * PileCellOf and PileOffset must get the same shape, or the grid is off centre.
 */
#include "client/PileLayout.h"

#include <algorithm>
#include <cmath>

namespace client {

namespace {

constexpr float gap = 1.08f;   // goods touch, with a hair between them

}  // namespace

int PileLayers(const PileShape& shape, float itemHeight) {
    // Height 0.5 under a limit of 1.8 gives 1.8 / 0.54 = 3.33, so 3 layers. A height of zero skips
    // the division.
    int fitting = itemHeight > 0 ? int(std::floor(shape.heightLimit / (itemHeight * gap))) : shape.layers;
    return std::max(1, std::min(shape.layers, fitting));
}

int PileCapacity(const PileShape& shape, float itemHeight) {
    return std::max(1, shape.columns) * std::max(1, shape.rows) * PileLayers(shape, itemHeight);
}

std::optional<PileCell> PileCellOf(int index, const PileShape& shape, float itemHeight) {
    if (index < 0 || index >= PileCapacity(shape, itemHeight)) return std::nullopt;
    int columns = std::max(1, shape.columns), perLayer = columns * std::max(1, shape.rows);
    // In a 2 x 2 pile, index 6 is column 0, row 1, layer 1.
    int inLayer = index % perLayer;
    return PileCell{inLayer % columns, inLayer / columns, index / perLayer};
}

glm::vec3 PileOffset(const PileCell& cell, const PileShape& shape, glm::vec3 itemSize) {
    float x = (float(cell.column) - float(std::max(1, shape.columns) - 1) * 0.5f) * itemSize.x * gap;
    float z = (float(cell.row) - float(std::max(1, shape.rows) - 1) * 0.5f) * itemSize.z * gap;
    return {x, float(cell.layer) * itemSize.y * gap, z};
}

}  // namespace client
