// PileLayout: where the goods of a pile lie. A station stacks its goods in one column; drawn that
// way a full counter is a pole taller than the screen, so the view lays them out as a neat grid of
// columns x rows, layer on layer, never taller than a person; what does not fit is told by a "×N"
// count over the pile instead. Drawing only: the game's counts are what they are.
#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace client {

struct PileShape {
    int columns = 2;
    int rows = 2;
    int layers = 6;            // at most; fewer when the goods are tall
    float heightLimit = 1.8f;  // world units above the pile's foot
    float spot = 0.05f;        // goods in one square of the ground this wide belong to one pile...
    bool byHolder = false;     // ...or, when set, the goods under one holder object do, wherever they lie,
    std::string holderLook{};  // (a holder carrying this look, on itself or a child, when not empty)
    glm::vec3 at{0};           // and the pile's foot stands here in the holder's frame
};

struct PileCell {
    int column = 0, row = 0, layer = 0;
};

// Layers that fit under the height limit for goods this tall (at least one).
int PileLayers(const PileShape& shape, float itemHeight);
int PileCapacity(const PileShape& shape, float itemHeight);
// The cell of the index-th item from the bottom, or nothing when it lies beyond what the pile shows.
std::optional<PileCell> PileCellOf(int index, const PileShape& shape, float itemHeight);
// The cell's centre relative to the pile's foot: columns along x and rows along z centred on it.
glm::vec3 PileOffset(const PileCell& cell, const PileShape& shape, glm::vec3 itemSize);

}  // namespace client
