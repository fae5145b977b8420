// Where the world's labels go when the HUD or another label stands on their spot.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/LabelPlacement.h"

using namespace client;

namespace {

constexpr glm::vec2 screen720{1280, 720};

engine::ScreenRect Rect(float x, float y, float w, float h) { return {{x, y}, {w, h}}; }

// An empty shift lets the label end up anywhere the general checks allow, whereas a shift of zero
// demands that it does not move.
struct Wanted {
    engine::ScreenRect rect;
    LabelRank rank;
    std::optional<glm::vec2> shift;   // when set, exactly where the label must end up
};

struct Case {
    const char* what;
    std::vector<engine::ScreenRect> hud;
    std::vector<Wanted> labels;
    bool allClear = true;   // every label ends up off the HUD and off every other label
};

std::string Describe(const engine::ScreenRect& rect) {
    return "(" + std::to_string(rect.min.x) + ", " + std::to_string(rect.min.y) + ") " + std::to_string(rect.size.x) +
           "x" + std::to_string(rect.size.y);
}

}  // namespace

TEST(LabelPlacement, LabelsStepClearOfTheHudAndOfEachOther) {
    const engine::ScreenRect mapButton = Rect(17, 163, 113, 73), levelBar = Rect(440, 107, 400, 33);
    // 560 * 425 = 238000 of the screen's 921600 pixels, about 26%. The wide bar in the last case
    // covers 700 * 260 = 182000, just under 20%, and still counts as an obstacle.
    const engine::ScreenRect upgradePanel = Rect(20, 275, 560, 425);   // over a fifth of the screen
    // The exact shifts include a gap of 3 pixels. The level bar ends at y 107 + 33 = 140 and the
    // tag starts at 130, so it moves 13 down to 143; the map button ends at x 130 and the tag
    // starts at 120, so it moves 13 right to 133.
    const Case cases[] = {
        {"a label on a free spot keeps it", {mapButton}, {{Rect(600, 400, 40, 20), LabelRank::Tag, glm::vec2(0)}}},
        {"a tag a little under the level bar's lower edge moves down just clear of it",
         {levelBar}, {{Rect(500, 130, 40, 20), LabelRank::Tag, glm::vec2(0, 13)}}},
        {"a tag a little under the map button's right edge moves right, not the long way up or down",
         {mapButton}, {{Rect(120, 190, 40, 20), LabelRank::Tag, glm::vec2(13, 0)}}},
        {"a price ring under the map button leaves it", {mapButton}, {{Rect(40, 170, 56, 56), LabelRank::Price, {}}}},
        {"the order bubble keeps its place and the pile's count beside it steps aside",
         {},
         {{Rect(440, 310, 50, 24), LabelRank::Count, {}}, {Rect(455, 320, 50, 30), LabelRank::Order, glm::vec2(0)}}},
        {"a cluster of tags on one spot spreads out",
         {levelBar},
         {{Rect(600, 300, 40, 20), LabelRank::Tag, {}},
          {Rect(600, 300, 40, 20), LabelRank::Tag, {}},
          {Rect(605, 305, 40, 20), LabelRank::Count, {}},
          {Rect(598, 298, 56, 56), LabelRank::Price, {}},
          {Rect(610, 290, 40, 20), LabelRank::Tag, {}}}},
        {"a label at the top of the screen under a bar moves down, never off the screen",
         {Rect(0, 0, 300, 60)}, {{Rect(50, 10, 40, 20), LabelRank::Tag, glm::vec2(0, 53)}}},
        {"an open panel is no obstacle: what lies under it stays, hidden by it",
         {upgradePanel}, {{Rect(200, 400, 40, 20), LabelRank::Tag, glm::vec2(0)}}, false},
        {"a label deep under a wide bar with no free spot within reach stays where it was",
         {Rect(290, 250, 700, 260)}, {{Rect(600, 370, 40, 20), LabelRank::Tag, glm::vec2(0)}}, false},
    };
    for (const Case& c : cases) {
        LabelPlacement placement;
        // The order of calls is Begin with the screen's size, then obstacles and labels, then
        // Place; only after that are Placed and Shift read, by the index in which the labels were
        // added.
        placement.Begin(screen720);
        for (const engine::ScreenRect& rect : c.hud) placement.AddObstacle(rect);
        for (const Wanted& label : c.labels) placement.Add(label.rect, label.rank);
        // Rank decides who yields, not the order of adding: the order bubble is added after the
        // count and still keeps its spot.
        placement.Place();
        ASSERT_EQ(placement.size(), c.labels.size()) << c.what;
        for (size_t i = 0; i < c.labels.size(); ++i) {
            engine::ScreenRect placed = placement.Placed(i);
            if (c.labels[i].shift) {
                EXPECT_NEAR(placement.Shift(i).x, c.labels[i].shift->x, 0.01f) << c.what << ": label " << i;
                EXPECT_NEAR(placement.Shift(i).y, c.labels[i].shift->y, 0.01f) << c.what << ": label " << i;
            }
            // The reach is a share of the screen's height and holds for every label, including
            // those that find no free spot.
            EXPECT_LE(glm::length(placement.Shift(i)), LabelPlacement::reachOfScreen * screen720.y) << c.what;
            EXPECT_EQ(placed.size, c.labels[i].rect.size) << c.what << ": a label moves, never resizes";
            // Where an overlap is the expected outcome, only shift, reach and size are checked.
            if (!c.allClear) continue;
            for (const engine::ScreenRect& hud : c.hud)
                EXPECT_FALSE(Overlap(placed, hud)) << c.what << ": label " << i << " at " << Describe(placed);
            // Comparing with earlier labels alone covers each pair once.
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(Overlap(placed, placement.Placed(j)))
                    << c.what << ": labels " << j << " and " << i << " at " << Describe(placed);
            EXPECT_GE(placed.min.x, 0) << c.what;
            EXPECT_GE(placed.min.y, 0) << c.what;
        }
    }
}

TEST(LabelPlacement, PlacingAgainStartsFromTheLabelsOwnSpots) {
    // A frame's labels are laid out afresh: a label moved last frame is not pushed on from there.
    LabelPlacement placement;
    // One object is reused across frames, and each Begin has to drop the previous labels and
    // obstacles. Starting from last frame's spot at y 143, the tag would already be clear of the
    // bar and its shift would be 0 instead of 13.
    for (int frame = 0; frame < 3; ++frame) {
        placement.Begin(screen720);
        placement.AddObstacle(Rect(440, 107, 400, 33));
        placement.Add(Rect(500, 130, 40, 20), LabelRank::Tag);
        placement.Place();
        EXPECT_NEAR(placement.Shift(0).y, 13, 0.01f) << "frame " << frame;
    }
}
