// Steering on plain positions: the joystick push under the camera's turn, following a path's
// corners, slowing onto a resting point, and telling when walking stopped getting closer.
#include <gtest/gtest.h>

#include <ostream>

#include <glm/glm.hpp>

#include "bot/BotSteering.h"
#include "bot/StuckWatch.h"
#include "platform/scene/Transform.h"

namespace {

// Where the player controller sends the character for a push: R(orbital) * (h, 0, v).
glm::vec3 PlayerWalk(glm::vec2 push, float orbital) {
    return engine::Transform::EulerToQuat({0, orbital, 0}) * glm::vec3(push.x, 0, push.y);
}

struct JoystickCase {
    float orbital;
    glm::vec3 world;
    glm::vec2 push;   // the push a player would give
};

void PrintTo(const JoystickCase& c, std::ostream* out) {
    *out << "orbital " << c.orbital << ", world (" << c.world.x << ", " << c.world.z << ")";
}

class JoystickUnderCamera : public ::testing::TestWithParam<JoystickCase> {};

TEST_P(JoystickUnderCamera, PushWalksTheWantedWorldDirection) {
    const JoystickCase& c = GetParam();
    glm::vec2 push = JoystickToward(c.world, c.orbital);
    EXPECT_NEAR(push.x, c.push.x, 1e-4f);
    EXPECT_NEAR(push.y, c.push.y, 1e-4f);
    EXPECT_NEAR(glm::length(push), 1.0f, 1e-4f);
    // And the character, turned as the controller turns it, walks where it was meant to.
    glm::vec3 walked = PlayerWalk(push, c.orbital);
    glm::vec3 wanted = glm::normalize(Flat(c.world));
    EXPECT_NEAR(glm::dot(walked, wanted), 1.0f, 1e-4f) << "orbital " << c.orbital;
    glm::vec3 back = WorldDirectionOf(push, c.orbital);
    EXPECT_NEAR(glm::dot(back, wanted), 1.0f, 1e-4f);
}

const float s = 0.70710678f;
INSTANTIATE_TEST_SUITE_P(Angles, JoystickUnderCamera,
                         ::testing::Values(JoystickCase{0, {0, 0, 1}, {0, 1}},            // up is +z with no turn
                                           JoystickCase{0, {1, 0, 0}, {1, 0}},            // right is +x
                                           JoystickCase{90, {1, 0, 0}, {0, 1}},           // turned a quarter: up is +x
                                           JoystickCase{90, {0, 0, 1}, {-1, 0}},          //  ... and +z is to the left
                                           JoystickCase{-90, {1, 0, 0}, {0, -1}},         // a quarter the other way
                                           JoystickCase{180, {0, 0, 1}, {0, -1}},         // behind the camera
                                           JoystickCase{45, {1, 0, 1}, {0, 1}},           // diagonal straight up
                                           JoystickCase{45, {0, 0, 1}, {-s, s}},          // up and to the left
                                           JoystickCase{0, {3, 7, -4}, {0.6f, -0.8f}},    // height is ignored, length too
                                           JoystickCase{405, {1, 0, 1}, {0, 1}}));        // a full turn more changes nothing

TEST(Joystick, NoDirectionIsNoPush) {
    for (glm::vec3 still : {glm::vec3(0), glm::vec3(0, 5, 0), glm::vec3(1e-9f, 0, 0)}) {
        glm::vec2 push = JoystickToward(still, 30);
        EXPECT_EQ(push, glm::vec2(0));
    }
}

// Path

TEST(BotPathFollowing, HeadsForTheCornerAfterTheStartAndMovesOnWhenItIsReached) {
    BotPath path;
    path.Set({{0, 0, 0}, {0, 0, 5}, {5, 0, 5}});
    const glm::vec3* next = path.Next({0, 0, 0}, 0.3f);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(*next, glm::vec3(0, 0, 5));
    next = path.Next({0.1f, 0, 4.8f}, 0.3f);
    EXPECT_EQ(*next, glm::vec3(5, 0, 5));
    EXPECT_TRUE(path.AtLastCorner());
}

TEST(BotPathFollowing, ACornerAlreadyPassedIsSkipped) {
    BotPath path;
    path.Set({{0, 0, 0}, {0, 0, 5}, {5, 0, 5}});
    // Sliding along a wall carried us past the corner towards the next one, outside the reach.
    const glm::vec3* next = path.Next({0.6f, 0, 5.2f}, 0.3f);
    EXPECT_EQ(*next, glm::vec3(5, 0, 5));
}

TEST(BotPathFollowing, TheLastCornerIsNeverSkipped) {
    BotPath path;
    path.Set({{0, 0, 0}, {2, 0, 0}});
    const glm::vec3* next = path.Next({2, 0, 0}, 0.3f);
    EXPECT_EQ(*next, glm::vec3(2, 0, 0));
    next = path.Next({3, 0, 0}, 0.3f);   // overshot
    EXPECT_EQ(*next, glm::vec3(2, 0, 0));
}

TEST(BotPathFollowing, RemainingLengthRunsThroughTheCornersStillAhead) {
    BotPath path;
    path.Set({{0, 0, 0}, {0, 0, 4}, {3, 0, 4}});
    EXPECT_FLOAT_EQ(path.RemainingLength({0, 0, 0}), 7);
    path.Next({0, 0, 3.9f}, 0.3f);   // now heading for the last corner
    EXPECT_NEAR(path.RemainingLength({0, 0, 4}), 3, 1e-5f);
    EXPECT_NEAR(path.RemainingLength({0, 9, 4}), 3, 1e-5f) << "height plays no part";
}

TEST(BotPathFollowing, AnEmptyPathHasNothingToHeadFor) {
    BotPath path;
    EXPECT_EQ(path.Next({1, 0, 1}, 0.3f), nullptr);
    EXPECT_FALSE(path.AtLastCorner());
    EXPECT_EQ(path.RemainingLength({1, 0, 1}), 0);
}

// Approach

TEST(ApproachShare, FullSpeedFarAwaySlowingNearAndStillAtTheEnd) {
    Approach approach;   // stop within 0.12 m, close 8 distances per second
    struct Case {
        float distance, speed, share;
    };
    for (Case c : {Case{10, 18, 1}, Case{2.25f, 18, 1}, Case{1, 18, 8.0f / 18}, Case{0.5f, 4, 1}, Case{0.25f, 4, 0.5f},
                   Case{0.1f, 18, 0}, Case{5, 0, 0}}) {
        EXPECT_NEAR(approach.Share(c.distance, c.speed), c.share, 1e-5f) << c.distance << " m at " << c.speed;
    }
}

TEST(ApproachShare, NeverCarriesPastTheTargetInAFrame) {
    // At 60 frames a second the share times the speed never covers more than the distance left.
    Approach approach;
    for (float distance = 0.13f; distance < 3; distance += 0.01f) {
        float step = approach.Share(distance, 18) * 18 / 60;
        EXPECT_LE(step, distance) << distance;
    }
}

// Stuck watch

TEST(StuckWatching, ProgressKeepsItQuiet) {
    StuckWatch watch;   // 0.5 m within 2 s
    watch.Reset(0, 20);
    for (int frame = 1; frame <= 600; ++frame) {
        float now = float(frame) / 60;
        EXPECT_FALSE(watch.Update(now, 20 - now * 3)) << now;   // 3 m/s is enough
    }
}

TEST(StuckWatching, StandingAgainstAWallIsReportedOncePerWindow) {
    StuckWatch watch;
    watch.Reset(0, 10);
    int reports = 0;
    float first = -1;
    for (int frame = 1; frame <= 300; ++frame) {
        float now = float(frame) / 60;
        float remaining = 10 - 0.1f * now;   // creeping: 0.2 m per window
        if (watch.Update(now, remaining)) {
            if (first < 0) first = now;
            ++reports;
        }
    }
    EXPECT_NEAR(first, 2.0f, 1.0f / 60 + 1e-4f);
    EXPECT_EQ(reports, 2);   // at 2 s and 4 s of the 5 s
}

TEST(StuckWatching, MovingAwayIsNoProgress) {
    StuckWatch watch;
    watch.Reset(0, 5);
    bool reported = false;
    for (int frame = 1; frame <= 130 && !reported; ++frame) reported = watch.Update(float(frame) / 60, 5 + float(frame) / 60);
    EXPECT_TRUE(reported);
}

}  // namespace
