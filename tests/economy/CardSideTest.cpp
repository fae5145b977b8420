// An upgrade card keeps to the side of the screen away from the character, and does not swap sides
// while the character walks about the middle.
#include <gtest/gtest.h>

#include "economy/CardClearOfCharacter.h"

namespace {

TEST(UpgradeCardSide, MovesOnlyOnceTheCharacterIsWellIntoItsHalf) {
    struct Case {
        CardSide from;
        float across;   // the character's share of the screen's width
        CardSide to;
    };
    const Case cases[] = {
        {CardSide::Left, 0.5f, CardSide::Left},    // the middle: the usual place stays
        {CardSide::Left, 0.47f, CardSide::Left},   // a step to the left is no reason to jump
        {CardSide::Left, 0.3f, CardSide::Right},   // the camera held at the west edge
        {CardSide::Left, -0.1f, CardSide::Right},  // off the left edge
        {CardSide::Right, 0.5f, CardSide::Right},
        {CardSide::Right, 0.53f, CardSide::Right},
        {CardSide::Right, 0.7f, CardSide::Left},
        {CardSide::Right, 1.2f, CardSide::Left},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardSideFor(c.from, c.across), c.to) << "from " << int(c.from) << " at " << c.across;
}

}  // namespace
