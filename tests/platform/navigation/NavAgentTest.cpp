/*
 * Walks agents over small baked floors and checks where they go, how fast and when they stop. The
 * usual course is to lay floors and obstacles, add an agent, set a destination and step frames,
 * with WalkFor running a check along the way that collects the worst value seen. Paths are not
 * ready when SetDestination returns: the frame step resolves them, which is why tests step before
 * asking about hasPath(). Changes to the layout reach a walking agent only through a bake.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/navigation/NavigationWorld.h"

using namespace engine;
using navtest::frame;
using navtest::NavigationWorld;

namespace {

// One wall standing between the start at x = -6 and the goal at x = 6.
struct WallCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    std::string name;
    glm::vec3 position;
    glm::vec3 size;
    float yaw;
    // Offset of the box from its object: an object at x = -3 with centre 3 puts the wall at x = 0.
    glm::vec3 centre;
    float detour;   // how far from the straight line the way round must lead
};

class AgentAroundWall : public NavigationWorld, public ::testing::WithParamInterface<WallCase> {};

}  // namespace

TEST_P(AgentAroundWall, WalksRoundTheFootprintAndStopsWithinItsStoppingDistance) {
    const WallCase& wall = GetParam();
    AddFloor({0, 0, 0}, {20, 20});
    NavObstacle* obstacle = AddObstacle(wall.position, wall.size, wall.yaw, wall.centre);
    NavAgent* agent = AddAgent({-6, 0, 0});
    agent->stoppingDistance = 0.5f;
    glm::vec3 destination{6, 0, 0};
    ASSERT_TRUE(agent->SetDestination(destination));

    float widest = 0;
    bool crossed = false;
    WalkFor(agent, 20, [&] {
        // Gathered with |= so that one bad frame anywhere on the way fails the test.
        crossed |= OverFootprint(obstacle, Where(agent), 0.2f);
        widest = std::max(widest, std::abs(Where(agent).z));
    });

    EXPECT_FALSE(crossed);
    EXPECT_GT(widest, wall.detour);
    float left = FlatDistance(Where(agent), destination);
    // The agent has to halt in a narrow band, between 0.4 and 0.55 from the goal, so stopping too
    // early fails as well as stopping too late.
    EXPECT_LE(left, agent->stoppingDistance + 0.05f);
    EXPECT_GE(left, agent->stoppingDistance - 0.1f);
    EXPECT_EQ(agent->velocity(), glm::vec3(0));
}

// Three of the walls cover the same ground, 8 long across the way, so passing an end means |z|
// above 4. Turned by 45 degrees, the half length reaches only 4 * cos 45, about 2.83, hence 2.8.
INSTANTIATE_TEST_SUITE_P(
    Navigation, AgentAroundWall,
    ::testing::Values(WallCase{"AlongZ", {0, 0.5f, 0}, {1, 1, 8}, 0, {0, 0, 0}, 4},
                      WallCase{"TurnedAQuarter", {0, 0.5f, 0}, {8, 1, 1}, 90, {0, 0, 0}, 4},
                      WallCase{"OffsetFromItsObject", {-3, 0.5f, 0}, {1, 1, 8}, 0, {3, 0, 0}, 4},
                      WallCase{"Diagonal", {0, 0.5f, 0}, {1, 1, 8}, 45, {0, 0, 0}, 2.8f}),
    [](const auto& info) { return info.param.name; });

TEST_F(NavigationWorld, AgentCruisesAtItsSpeedAndNeverFaster) {
    AddFloor({0, 0, 0}, {40, 10});
    NavAgent* agent = AddAgent({-15, 0, 0});
    agent->speed = 2;
    agent->acceleration = 4;
    agent->SetDestination({15, 0, 0});

    float fastest = 0;
    // The single peak proves both halves: it must come up to the speed and must not pass it.
    WalkFor(agent, 30, [&] { fastest = std::max(fastest, glm::length(agent->velocity())); });
    EXPECT_NEAR(fastest, agent->speed, 1e-3f);
    EXPECT_LT(FlatDistance(Where(agent), {15, 0, 0}), 0.05f);
}

TEST_F(NavigationWorld, AgentAccelerationIsBoundedFromRest) {
    AddFloor({0, 0, 0}, {40, 10});
    NavAgent* agent = AddAgent({-15, 0, 0});
    agent->speed = 3;
    agent->acceleration = 2;
    agent->SetDestination({15, 0, 0});
    float previous = 0;
    for (int i = 0; i < 30; ++i) {
        runtime.Step(frame);
        float now = glm::length(agent->velocity());
        // The gain in one frame may be at most acceleration times frame length, with a little room
        // for rounding.
        EXPECT_LE(now - previous, agent->acceleration * frame + 1e-4f) << "frame " << i;
        previous = now;
    }
    // Full speed needs 3 / 2 = 1.5 s, so the agent is still speeding up here and the bound was
    // tested on the ramp itself.
    EXPECT_LT(previous, agent->speed);
}

TEST_F(NavigationWorld, RemainingDistanceShrinksEveryFrameUntilArrival) {
    AddFloor({0, 0, 0}, {20, 20});
    AddObstacle({0, 0.5f, 0}, {1, 1, 6});
    NavAgent* agent = AddAgent({-5, 0, 0});
    agent->stoppingDistance = 0.3f;
    agent->SetDestination({5, 0, 0});
    EXPECT_TRUE(agent->pathPending());

    runtime.Step(frame);
    ASSERT_FALSE(agent->pathPending());
    ASSERT_TRUE(agent->hasPath());
    // The baseline can only be taken once a path exists, because without one the distance is
    // infinite.
    float previous = agent->remainingDistance();
    EXPECT_GT(previous, 10.0f);   // round the wall, longer than the straight line
    bool grew = false;
    WalkFor(agent, 20, [&] {
        // Compares with the frame before, not with the start, so even a brief growth is caught.
        grew |= agent->remainingDistance() > previous + 1e-4f;
        previous = agent->remainingDistance();
    });
    EXPECT_FALSE(grew);
    EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance + 1e-3f);
}

TEST_F(NavigationWorld, EnclosedDestinationLeavesTheAgentStandingWithoutAPath) {
    AddFloor({0, 0, 0}, {20, 20});
    AddEnclosure({5, 0, 5}, 3);
    NavAgent* agent = AddAgent({-5, 0, -5});
    agent->SetDestination({5, 0, 5});

    runtime.StepSeconds(2);

    EXPECT_FALSE(agent->pathPending());
    EXPECT_FALSE(agent->hasPath());
    // Infinity rather than 0, so code that compares the distance with a stopping distance does not
    // take a missing path for an arrival.
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));
    EXPECT_EQ(agent->velocity(), glm::vec3(0));
    EXPECT_EQ(Where(agent), glm::vec3(-5, 0, -5));
    // With the mesh built, an unreachable place is refused by the call itself.
    EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
    std::vector<glm::vec3> corners;
    EXPECT_EQ(navigation.FindPath({-5, 0, -5}, {5, 0, 5}, corners), PathStatus::Unreachable);
    EXPECT_TRUE(corners.empty());
}

namespace {

struct OffMeshCase {
    std::string name;
    glm::vec3 destination;
    glm::vec3 expected;   // where on the mesh the agent should end
};

class AgentOffMesh : public NavigationWorld, public ::testing::WithParamInterface<OffMeshCase> {};

}  // namespace

// The expected points follow from a clearance of 0.4: the floor ends at 10, leaving 9.6, and the
// box begins at x = 4, leaving 3.6. From (4.6, 0.3) the x side is 1.0 away and the nearer z side
// 1.1, so the agent ends at x = 3.6.
TEST_P(AgentOffMesh, WalksToTheNearestPointOnTheMesh) {
    const OffMeshCase& test = GetParam();
    AddFloor({0, 0, 0}, {20, 20});
    AddObstacle({5, 0.5f, 0}, {2, 1, 2});
    NavAgent* agent = AddAgent({-5, 0, 0});
    // A place off the mesh is accepted, because it is moved to the nearest point on it.
    EXPECT_TRUE(agent->SetDestination(test.destination));

    WalkFor(agent, 20);

    EXPECT_TRUE(agent->hasPath());
    EXPECT_LT(FlatDistance(Where(agent), test.expected), 0.2f) << Where(agent).x << ", " << Where(agent).z;
    EXPECT_NEAR(Where(agent).y, 0, 0.05f);
}

// The mesh keeps about the agent radius (0.35 m, rounded up to whole cells) clear of every edge.
INSTANTIATE_TEST_SUITE_P(
    Navigation, AgentOffMesh,
    ::testing::Values(OffMeshCase{"BeyondTheFloorEdge", {-30, 0, 0}, {-9.6f, 0, 0}},
                      OffMeshCase{"InsideAnObstacle", {4.6f, 0, 0.3f}, {3.6f, 0, 0.3f}},
                      OffMeshCase{"AboveTheFloor", {0, 6, 3}, {0, 0, 3}},
                      OffMeshCase{"FarOutsideTheCorner", {25, 0, 25}, {9.6f, 0, 9.6f}}),
    [](const auto& info) { return info.param.name; });

TEST_F(NavigationWorld, BakeAfterAWallIsSwitchedOffOpensTheWay) {
    AddFloor({0, 0, 0}, {20, 20});
    NavObstacle* walls[4];
    AddEnclosure({5, 0, 5}, 3, walls);
    NavAgent* agent = AddAgent({-5, 0, 5});
    glm::vec3 inside{5, 0, 5};
    agent->SetDestination(inside);
    runtime.StepSeconds(1);
    ASSERT_FALSE(agent->hasPath());

    // The wall no longer counts for the next bake, but the mesh in use still has it carved out.
    walls[0]->gameObject()->SetActive(false);
    runtime.StepSeconds(1);
    EXPECT_FALSE(agent->hasPath()) << "switching an obstacle off waits for the bake";
    EXPECT_EQ(Where(agent), glm::vec3(-5, 0, 5));

    // The agent still remembers its destination, so the bake alone sets it walking without a new
    // SetDestination.
    EXPECT_TRUE(navigation.Bake());
    bool crossed = false;
    WalkFor(agent, 20, [&] {
        // Starts at 1 because wall 0 is switched off and may be walked over.
        for (int i = 1; i < 4; ++i) crossed |= OverFootprint(walls[i], Where(agent), 0.2f);
    });
    EXPECT_FALSE(crossed);
    EXPECT_LT(FlatDistance(Where(agent), inside), 0.05f);
}

TEST_F(NavigationWorld, StoppedAgentKeepsItsPathAndGoesOnWhenResumed) {
    AddFloor({0, 0, 0}, {20, 20});
    NavAgent* agent = AddAgent({-5, 0, 0});
    agent->SetDestination({5, 0, 0});
    runtime.StepSeconds(0.5f);

    agent->Stop();
    runtime.Step(frame);
    // Read one frame after Stop(), so the halt itself may take that frame, but nothing may move
    // afterwards.
    glm::vec3 held = Where(agent);
    runtime.StepSeconds(1);
    EXPECT_EQ(Where(agent), held);
    EXPECT_EQ(agent->velocity(), glm::vec3(0));
    EXPECT_TRUE(agent->hasPath());

    agent->Resume();
    WalkFor(agent, 10);
    EXPECT_LT(FlatDistance(Where(agent), {5, 0, 0}), 0.05f);
}

TEST_F(NavigationWorld, DisabledAgentRefusesDestinationsAndDropsItsPath) {
    AddFloor({0, 0, 0}, {20, 20});
    NavAgent* agent = AddAgent({-5, 0, 0});
    agent->SetDestination({5, 0, 0});
    runtime.StepSeconds(0.5f);

    agent->SetEnabled(false);
    glm::vec3 held = Where(agent);
    // Disabling drops the path immediately, unlike Stop(), which keeps it for Resume().
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
    runtime.StepSeconds(1);
    EXPECT_EQ(Where(agent), held);

    agent->SetEnabled(true);
    runtime.StepSeconds(1);
    EXPECT_EQ(Where(agent), held) << "a re-enabled agent waits for a new destination";
    EXPECT_TRUE(agent->SetDestination({5, 0, 0}));
    WalkFor(agent, 10);
    EXPECT_LT(FlatDistance(Where(agent), {5, 0, 0}), 0.05f);
}

TEST_F(NavigationWorld, AgentMovedByHandPlansAgainFromWhereItWasPut) {
    AddFloor({0, 0, 0}, {20, 20});
    // The wall covers z from -6 to 6 on a floor that reaches 10 each way, so there is a way round
    // both ends.
    NavObstacle* wall = AddObstacle({0, 0.5f, 0}, {1, 1, 12});
    NavAgent* agent = AddAgent({-5, 0, 0});
    agent->SetDestination({-5, 0, 8});
    runtime.StepSeconds(0.3f);

    // Put it across the wall: the old corners would lead straight through it.
    agent->transform()->SetPosition({5, 0, 0});
    bool crossed = false;
    WalkFor(agent, 20, [&] { crossed |= OverFootprint(wall, Where(agent), 0.2f); });
    EXPECT_FALSE(crossed);
    EXPECT_LT(FlatDistance(Where(agent), {-5, 0, 8}), 0.05f);
}

TEST_F(NavigationWorld, WarpPutsTheAgentOnTheMeshAndForgetsItsPath) {
    AddFloor({0, 0, 0}, {20, 20});
    AddObstacle({5, 0.5f, 0}, {2, 1, 2});
    NavAgent* agent = AddAgent({-5, 0, 0});
    agent->SetDestination({5, 0, 5});
    runtime.Step(frame);
    ASSERT_TRUE(agent->hasPath());

    // The carved box reaches 1 + 0.4 = 1.4 from its centre. From z = 0.2 that side is 1.2 away and
    // the x sides 1.4, so z = 1.4 is nearest.
    EXPECT_TRUE(agent->Warp({5, 0, 0.2f}));   // inside the obstacle
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->hasDestination());
    EXPECT_LT(FlatDistance(Where(agent), {5, 0, 1.4f}), 0.1f) << "on the nearest edge of the carved box";
    glm::vec3 warped = Where(agent);
    // With the destination forgotten as well, later frames have nothing to plan for and the agent
    // stays.
    runtime.StepSeconds(0.5f);
    EXPECT_EQ(Where(agent), warped);
}

TEST_F(NavigationWorld, AgentTurnsToFaceItsMotionOnlyWhenAskedTo) {
    AddFloor({0, 0, 0}, {20, 20});
    NavAgent* turning = AddAgent({-5, 0, -3});
    NavAgent* fixed = AddAgent({-5, 0, 3});
    fixed->updateRotation = false;
    turning->SetDestination({5, 0, -3});
    fixed->SetDestination({5, 0, 3});
    runtime.StepSeconds(1);

    // Walking along +X turns the first agent's forward to X, while the second walks the same way
    // and keeps facing +Z.
    EXPECT_GT(turning->transform()->forward().x, 0.99f);
    EXPECT_GT(fixed->transform()->forward().z, 0.99f);
}

TEST_F(NavigationWorld, PathLongerThanTheCornerBufferIsWalkedToTheEnd) {
    // A slalom: walls from alternate sides every two metres, two corners each.
    constexpr int wallCount = 90;
    // 90 walls two metres apart and a margin give 186 m of floor, with walls from x = 4 to x =
    // 182.
    float length = wallCount * 2.0f + 6;
    AddFloor({length * 0.5f, 0, 0}, {length, 8});
    for (int i = 0; i < wallCount; ++i) {
        float side = i % 2 == 0 ? 1.0f : -1.0f;
        // Each wall runs from its side's floor edge at 4 to 1.6 past the middle, leaving a gap of
        // 2.4 on the other side. The gaps alternate, which forces the turns.
        AddObstacle({4.0f + i * 2.0f, 0.5f, side * 1.2f}, {0.4f, 1, 5.6f});
    }
    NavAgent* agent = AddAgent({1, 0, 0});
    agent->speed = 8;
    agent->acceleration = 40;
    glm::vec3 end{length - 1, 0, 0};
    agent->SetDestination(end);
    runtime.Step(frame);
    std::vector<glm::vec3> corners;
    // Partial means the corners ran out before the goal, not that the goal is out of reach.
    ASSERT_EQ(navigation.FindPath({1, 0, 0}, end, corners), PathStatus::Partial);
    ASSERT_EQ(int(corners.size()), NavPath::maxCorners) << "the slalom should overflow the buffer";

    // Getting to the end takes more than the first buffer of corners, so the agent has to plan
    // further on its way.
    WalkFor(agent, 120);
    EXPECT_LT(FlatDistance(Where(agent), end), 0.05f);
}
