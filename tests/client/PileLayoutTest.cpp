/*
 * Feeds item indices one by one through PileCellOf and PileOffset and checks the pile that
 * results. For each case the main test counts the items that get a cell, follows the layer of the
 * last one, and holds both against the expected values in the table. Refused indices must lie at
 * or past PileCapacity, so the two functions have to agree on when a pile is full. A separate test
 * checks that a layer is centred.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "client/PileLayout.h"

using namespace client;

namespace {

struct PileCase {
    const char* name;
    PileShape shape;
    float itemHeight;
    int count;
    int shown;        // items the pile draws; the rest are told by a count
    int topLayer;     // layer of the last drawn item
};

class PileLayoutTest : public ::testing::TestWithParam<PileCase> {};

TEST_P(PileLayoutTest, FillsLayerByLayerUpToItsBound) {
    const PileCase& c = GetParam();
    const glm::vec3 itemSize{0.5f, c.itemHeight, 0.3f};
    std::set<std::tuple<int, int, int>> taken;
    // topLayer starts at -1 so that a pile of no items, which never enters the loop, matches the
    // -1 its case expects.
    int shown = 0, topLayer = -1;
    for (int index = 0; index < c.count; ++index) {
        std::optional<PileCell> cell = PileCellOf(index, c.shape, c.itemHeight);
        if (!cell) {
            EXPECT_GE(index, PileCapacity(c.shape, c.itemHeight)) << "item " << index << " left out of a pile with room";
            continue;
        }
        ++shown;
        topLayer = cell->layer;
        EXPECT_TRUE(taken.insert({cell->column, cell->row, cell->layer}).second) << "two items in one cell at " << index;
        EXPECT_LT(cell->column, c.shape.columns);
        EXPECT_LT(cell->row, c.shape.rows);
        glm::vec3 offset = PileOffset(*cell, c.shape, itemSize);
        // An item taller than the limit still gets its one layer, as 2.5 against 1.8 does, so the
        // bound is checked only for items that can fit.
        if (c.itemHeight <= c.shape.heightLimit) {
            EXPECT_LE(offset.y + c.itemHeight, c.shape.heightLimit + 1e-4f) << "item " << index << " above the pile's bound";
        }
        EXPECT_LE(std::abs(offset.x), 0.5f * float(c.shape.columns) * itemSize.x * 1.1f);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(topLayer, c.topLayer);
    EXPECT_EQ(c.count > PileCapacity(c.shape, c.itemHeight), shown < c.count) << "a count label exactly when items are left out";
}

// In the case of 200 items, 20 shown over 2 by 2 cells make five layers, numbered 0 to 4.
INSTANTIATE_TEST_SUITE_P(
    Piles, PileLayoutTest,
    ::testing::Values(PileCase{"Empty", {2, 2, 6, 1.8f}, 0.3f, 0, 0, -1},
                      PileCase{"OneItemOnTheFloor", {2, 2, 6, 1.8f}, 0.3f, 1, 1, 0},
                      PileCase{"AFullFirstLayer", {2, 2, 6, 1.8f}, 0.3f, 4, 4, 0},
                      PileCase{"TheFifthStartsTheSecondLayer", {2, 2, 6, 1.8f}, 0.3f, 5, 5, 1},
                      PileCase{"ExactlyFull", {2, 2, 5, 1.8f}, 0.3f, 20, 20, 4},
                      PileCase{"TwoHundredCasesStopAtTheBound", {2, 2, 6, 1.8f}, 0.3f, 200, 20, 4},
                      PileCase{"TallGoodsGetFewerLayers", {2, 1, 6, 1.8f}, 0.5f, 40, 6, 2},
                      PileCase{"GoodsTallerThanTheBoundStillShowOneLayer", {1, 1, 6, 1.8f}, 2.5f, 3, 1, 0},
                      PileCase{"ASingleColumn", {1, 1, 8, 1.8f}, 0.24f, 9, 6, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PileLayout, ColumnsAndRowsAreCentredOnThePilesFoot) {
    const PileShape shape{3, 2, 4, 1.8f};
    const glm::vec3 size{1, 0.2f, 1};
    glm::vec3 sum{0};
    // Six indices fill exactly one 3 by 2 layer, so offsets placed evenly about the foot cancel
    // out; part of a layer would not.
    for (int index = 0; index < 6; ++index) sum += PileOffset(*PileCellOf(index, shape, size.y), shape, size);
    EXPECT_NEAR(sum.x, 0, 1e-4f);
    EXPECT_NEAR(sum.z, 0, 1e-4f);
    EXPECT_NEAR(sum.y, 0, 1e-4f) << "the first layer lies on the foot";
}

}  // namespace
