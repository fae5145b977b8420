/*
 * Tests a lean that follows movement and the offset it gives to an item at a given height.
 * SwayOffset is checked alone through a table; StackSway is driven by feeding Follow positions and
 * an absolute clock, from which it must work out the speed itself. State carries over between
 * Follow calls, so the first call sets a starting point and the order of calls matters.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "client/StackSway.h"

using namespace client;

namespace {

struct OffsetCase {
    const char* name;
    glm::vec3 lean;
    float rise;
    glm::vec3 expected;
};

class SwayOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(SwayOffsetTest, LeansBackAlongTheGroundUpToItsBound) {
    const OffsetCase& c = GetParam();
    glm::vec3 offset = SwayOffset(c.lean, c.rise);
    EXPECT_NEAR(offset.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(offset.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(offset.z, c.expected.z, 1e-5f);
    EXPECT_LE(glm::length(offset), StackSway::maxLean + 1e-5f);
}

// Lean for one unit of speed at one unit of height: speed 2 at rise 2 gives 4 * k, pointing
// against the movement. Written with the constant so that tuning it leaves the table valid, as
// long as the small cases stay under maxLean.
constexpr float k = StackSway::leanPerMetre;

INSTANTIATE_TEST_SUITE_P(Cases, SwayOffsetTest, ::testing::Values(
    OffsetCase{"still", {0, 0, 0}, 1.5f, {0, 0, 0}},
    OffsetCase{"lowestItemStays", {4, 0, 0}, 0, {0, 0, 0}},
    OffsetCase{"belowTheLowestStays", {4, 0, 0}, -0.5f, {0, 0, 0}},
    OffsetCase{"walkingEastLeansWest", {2, 0, 0}, 1, {-2 * k, 0, 0}},
    OffsetCase{"higherLeansFurther", {2, 0, 0}, 2, {-4 * k, 0, 0}},
    OffsetCase{"diagonal", {1, 0, -1}, 1, {-k, 0, k}},
    OffsetCase{"fallingDoesNotLift", {0, -6, 0}, 2, {0, 0, 0}},
    OffsetCase{"tallFastStackIsBounded", {0, 0, 8}, 40, {0, 0, -StackSway::maxLean}}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks east at a steady pace for a while, then stands.
TEST(StackSwayTest, FollowsTheWalkAndSettlesWhenStill) {
    StackSway sway;
    const float dt = 1.0f / 60, speed = 3;
    glm::vec3 at{0};
    float clock = 0;
    sway.Follow(at, clock);
    EXPECT_EQ(sway.lean, glm::vec3(0)) << "a first sighting has no velocity";
    float previous = 0;
    for (int frame = 0; frame < 60; ++frame) {
        at.x += speed * dt;
        clock += dt;
        sway.Follow(at, clock);
        EXPECT_GE(sway.lean.x, previous) << "frame " << frame;
        EXPECT_LE(sway.lean.x, speed + 1e-4f);
        previous = sway.lean.x;
    }
    EXPECT_NEAR(sway.lean.x, speed, 0.05f) << "a second's walk is felt in full";
    EXPECT_NEAR(sway.lean.z, 0, 1e-5f);
    for (int frame = 0; frame < 60; ++frame) {
        clock += dt;
        sway.Follow(at, clock);
        EXPECT_LE(sway.lean.x, previous);
        previous = sway.lean.x;
    }
    EXPECT_NEAR(sway.lean.x, 0, 0.05f) << "standing a second settles the stack";
}

TEST(StackSwayTest, LeanDoesNotDependOnTheFrameRate) {
    StackSway fast, slow;
    fast.Follow({0, 0, 0}, 0);
    slow.Follow({0, 0, 0}, 0);
    // Both runs end at x = 0.2 after 0.1 seconds, one in 12 frames of 1/120 and the other in 3
    // frames of 1/30.
    for (int frame = 1; frame <= 12; ++frame) fast.Follow({2.0f * frame / 120, 0, 0}, frame / 120.0f);
    for (int frame = 1; frame <= 3; ++frame) slow.Follow({2.0f * frame / 30, 0, 0}, frame / 30.0f);
    EXPECT_NEAR(fast.lean.x, slow.lean.x, 1e-3f);
}

struct JumpCase {
    const char* name;
    glm::vec3 to;
    float clock;
};

class StackSwayJumpTest : public ::testing::TestWithParam<JumpCase> {};

// Walking, then moved in a way no walk moves: the stack must not fly off or keep the old lean.
TEST_P(StackSwayJumpTest, AJumpIsNotAWalk) {
    const JumpCase& c = GetParam();
    StackSway sway;
    // Steps of 0.05 at 60 frames a second make a walk at 3 metres a second, ending at x = 1.5 with
    // the clock at 0.5.
    for (int frame = 0; frame <= 30; ++frame) sway.Follow({0.05f * frame, 0, 0}, frame / 60.0f);
    ASSERT_GT(sway.lean.x, 1);
    sway.Follow(c.to, c.clock);
    EXPECT_LT(glm::length(sway.lean), 3.0f);
    EXPECT_LE(glm::length(SwayOffset(sway.lean, 5)), StackSway::maxLean + 1e-5f);
    for (int frame = 1; frame <= 60; ++frame) sway.Follow(c.to, c.clock + frame / 60.0f);
    EXPECT_NEAR(glm::length(sway.lean), 0, 0.05f);
}

// The first case moves some 88 metres in one frame; the second sets the clock from 0.5 back to
// 0.1; the third repeats the last place and time, so the elapsed time is zero and cannot be
// divided by.
INSTANTIATE_TEST_SUITE_P(Cases, StackSwayJumpTest, ::testing::Values(
    JumpCase{"teleportAcrossTheLevel", {80, 0, -40}, 31 / 60.0f},
    JumpCase{"clockWentBack", {1.6f, 0, 0}, 0.1f},
    JumpCase{"sameClockTwice", {1.5f, 0, 0}, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
