/*
 * Checks when the navigation mesh is built, what it holds and how agents follow when it changes.
 * Floors add walkable ground and enabled obstacles are carved out of it, but only a bake or a
 * build that is due turns the current layout into a mesh. Queries and agents then read that one
 * shared mesh. Two counters tell the bakes from the builds that really ran, which lets the tests
 * prove that unneeded work is skipped.
 */
#include <vector>

#include "platform/navigation/NavigationWorld.h"

using namespace engine;
using navtest::frame;
using navtest::NavigationWorld;

TEST_F(NavigationWorld, BakeNeedsAFloorThatSurvivesItsObstacles) {
    EXPECT_FALSE(navigation.Bake()) << "no floor";
    EXPECT_FALSE(navigation.IsReady());

    AddFloor({0, 0, 0}, {10, 10});
    EXPECT_TRUE(navigation.Bake());
    EXPECT_TRUE(navigation.IsReady());

    // 12 by 12 covers the whole 10 by 10 floor, so nothing walkable is left.
    AddObstacle({0, 0.5f, 0}, {12, 1, 12});
    EXPECT_FALSE(navigation.Bake()) << "carved away entirely";
    // A failed bake also takes away the mesh from the earlier good one, so queries cannot go on
    // answering from an outdated layout.
    EXPECT_FALSE(navigation.IsReady());
    glm::vec3 out;
    EXPECT_FALSE(navigation.NearestPoint({0, 0, 0}, out));
    std::vector<glm::vec3> corners;
    // NoMesh is a different answer from Unreachable, which needs a mesh to search.
    EXPECT_EQ(navigation.FindPath({-3, 0, 0}, {3, 0, 2}, corners), PathStatus::NoMesh);
    EXPECT_TRUE(corners.empty());
}

TEST_F(NavigationWorld, DisabledObstacleIsNotCarved) {
    AddFloor({0, 0, 0}, {10, 10});
    NavObstacle* obstacle = AddObstacle({0, 0.5f, 0}, {2, 1, 2});
    obstacle->SetEnabled(false);
    navigation.Bake();
    glm::vec3 out;
    ASSERT_TRUE(navigation.NearestPoint({0, 0, 0}, out));
    EXPECT_LT(glm::length(out - glm::vec3(0)), 0.05f);

    obstacle->SetEnabled(true);
    navigation.Bake();
    ASSERT_TRUE(navigation.NearestPoint({0, 0, 0}, out));
    // The carved box reaches 1 plus the clearance, about 1.4. The nearest edge may lie on any
    // side, so the larger of the two offsets is tested.
    EXPECT_GT(std::max(std::abs(out.x), std::abs(out.z)), 1.2f);
}

TEST_F(NavigationWorld, ObstacleHighAboveTheFloorLeavesItWalkable) {
    AddFloor({0, 0, 0}, {10, 10});
    AddObstacle({0, 5, 0}, {2, 1, 2});   // a sign hung well over head height
    navigation.Bake();
    glm::vec3 out;
    ASSERT_TRUE(navigation.NearestPoint({0, 0, 0}, out));
    EXPECT_LT(glm::length(out), 0.05f);
}

TEST_F(NavigationWorld, QueriesBuildTheMeshWhenItIsDue) {
    AddFloor({0, 0, 0}, {10, 10});
    std::vector<glm::vec3> corners;
    // No bake was asked for: the first query builds the mesh itself, and the next one below reuses
    // it.
    EXPECT_EQ(navigation.FindPath({-3, 0, 0}, {3, 0, 2}, corners), PathStatus::Complete);
    EXPECT_EQ(navigation.bakeCount(), 1);
    // A straight way has just its start and its end as corners.
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_LT(glm::length(corners.front() - glm::vec3(-3, 0, 0)), 0.05f);
    EXPECT_LT(glm::length(corners.back() - glm::vec3(3, 0, 2)), 0.05f);
    glm::vec3 out;
    EXPECT_TRUE(navigation.NearestPoint({0, 0, 0}, out));
    EXPECT_EQ(navigation.bakeCount(), 1) << "built once";
}

TEST_F(NavigationWorld, FloorsAtTheirOwnHeightAndTurnedWithTheirObject) {
    NavFloor* floor = AddFloor({0, 2, 0}, {20, 2});
    floor->transform()->SetEulerAngles({0, 90, 0});   // now 2 wide along X, 20 long along Z
    navigation.Bake();
    glm::vec3 out;
    // Eight metres along Z lies on the floor only if the turn was applied. Unturned, the floor
    // would be just 2 wide there.
    ASSERT_TRUE(navigation.NearestPoint({0, 2, 8}, out));
    EXPECT_LT(glm::length(out - glm::vec3(0, 2, 8)), 0.05f);
    ASSERT_TRUE(navigation.NearestPoint({8, 2, 0}, out));
    // The floor is now 1 wide on either side of x = 0, so the point at x = 8 is pulled back inside
    // that.
    EXPECT_LT(out.x, 1.0f);
}

TEST_F(NavigationWorld, FirstFrameWithAnAgentBuildsTheMeshOnceEverythingIsActive) {
    NavAgent* agent = AddAgent({-5, 0, 0});
    // Asked while there is no floor at all. The request has to be kept until a mesh exists.
    agent->SetDestination({5, 0, 0});
    // The floor and obstacle come alive after the request, as in a load.
    AddFloor({0, 0, 0}, {20, 20});
    NavObstacle* wall = AddObstacle({0, 0.5f, 0}, {1, 1, 8});
    EXPECT_FALSE(navigation.IsReady());

    bool crossed = false;
    WalkFor(agent, 20, [&] { crossed |= OverFootprint(wall, Where(agent), 0.2f); });
    // Building on the request and again for the later floor and wall would count more than one.
    EXPECT_EQ(navigation.bakeCount(), 1);
    EXPECT_FALSE(crossed);
    EXPECT_LT(FlatDistance(Where(agent), {5, 0, 0}), 0.05f);
}

TEST_F(NavigationWorld, RemovingTheOnlyFloorLeavesAgentsStanding) {
    NavFloor* floor = AddFloor({0, 0, 0}, {20, 20});
    NavAgent* agent = AddAgent({-5, 0, 0});
    agent->SetDestination({5, 0, 0});
    runtime.StepSeconds(0.5f);
    ASSERT_TRUE(agent->hasPath());

    runtime.Destroy(floor->gameObject());
    // Two frames let the removal take effect before the position to compare with is read.
    runtime.Step(frame);
    runtime.Step(frame);
    glm::vec3 held = Where(agent);
    runtime.StepSeconds(1);
    EXPECT_FALSE(navigation.IsReady());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(Where(agent), held);
}

TEST_F(NavigationWorld, DestroyedAgentIsDroppedFromTheFrame) {
    AddFloor({0, 0, 0}, {20, 20});
    NavAgent* walking = AddAgent({-5, 0, 0});
    NavAgent* other = AddAgent({-5, 0, 2});
    walking->SetDestination({5, 0, 0});
    other->SetDestination({5, 0, 2});
    runtime.StepSeconds(0.3f);

    // From here on the pointer is dead and must not be used. The other agent has to keep walking
    // undisturbed.
    runtime.Destroy(walking->gameObject());
    WalkFor(other, 10);
    EXPECT_LT(FlatDistance(Where(other), {5, 0, 2}), 0.05f);
}

TEST_F(NavigationWorld, NewSceneFloorsReplaceTheOldMesh) {
    AddFloor({0, 0, 0}, {20, 20});
    NavAgent* first = AddAgent({-5, 0, 0});
    first->SetDestination({5, 0, 0});
    runtime.StepSeconds(0.5f);

    // The pointer is moved to the new scene before the next floor and agent are added.
    scene = &runtime.NewActiveScene("Next", 2);
    // This floor spans x from 90 to 110, far from the old one, so the agent can only arrive if the
    // new mesh is in use.
    AddFloor({100, 0, 0}, {20, 20});
    NavAgent* agent = AddAgent({95, 0, 0});
    agent->SetDestination({105, 0, 0});
    WalkFor(agent, 10);
    EXPECT_LT(FlatDistance(Where(agent), {105, 0, 0}), 0.05f);
}

TEST_F(NavigationWorld, BakeSendsAgentsOnAlongTheNewLayout) {
    AddFloor({0, 0, 0}, {20, 20});
    NavAgent* agent = AddAgent({-5, 0, 0});
    agent->SetDestination({5, 0, 0});
    runtime.StepSeconds(0.2f);

    NavObstacle* wall = AddObstacle({0, 0.5f, 0}, {1, 1, 8});
    // The agent is already on a straight path through the new wall. The bake makes it plan again
    // without being given its destination anew.
    navigation.Bake();
    bool crossed = false;
    WalkFor(agent, 20, [&] { crossed |= OverFootprint(wall, Where(agent), 0.2f); });
    EXPECT_FALSE(crossed);
    EXPECT_LT(FlatDistance(Where(agent), {5, 0, 0}), 0.05f);
}

// A bake runs Recast only when what it is built from changed since the last build.
TEST_F(NavigationWorld, BakeRebuildsOnlyWhenTheLayoutChanged) {
    AddFloor({0, 0, 0}, {20, 20});
    NavObstacle* table = AddObstacle({0, 0.5f, 0}, {2, 1, 2});
    ASSERT_TRUE(navigation.Bake());
    // The steps build on each other and their order matters: "nothing after the move" checks that
    // the moved obstacle is now the known layout, and later steps start from that.
    const struct {
        const char* change;
        std::function<void()> make;
        bool rebuilds;
    } cases[] = {
        {"nothing", [] {}, false},
        {"the obstacle moved", [&] { table->transform()->SetPosition({3, 0.5f, 0}); }, true},
        {"nothing after the move", [] {}, false},
        {"the obstacle disabled", [&] { table->SetEnabled(false); }, true},
        {"a floor added", [&] { AddFloor({30, 0, 0}, {10, 10}); }, true},
        {"the agent radius changed", [&] { navigation.settings.agentRadius = 0.5f; }, true},
    };
    for (const auto& step : cases) {
        step.make();
        int builds = navigation.buildCount();
        int bakes = navigation.bakeCount();
        EXPECT_TRUE(navigation.Bake()) << step.change;
        // Each successful call counts as a bake, even when the mesh is kept and no build runs.
        EXPECT_EQ(navigation.bakeCount(), bakes + 1) << step.change;
        EXPECT_EQ(navigation.buildCount(), builds + (step.rebuilds ? 1 : 0)) << step.change;
    }
    glm::vec3 out;
    ASSERT_TRUE(navigation.NearestPoint({0, 0, 0}, out));
    EXPECT_LT(glm::length(out), 0.05f) << "the disabled obstacle left the mesh";
}

// An agent asked for the same place every frame keeps the mesh's snapping of it only while that mesh
// stands: once a bake covers the place, it is snapped again and the agent stops short of the box.
TEST_F(NavigationWorld, AgentAskedForOnePlaceEveryFrameFollowsWhereEachMeshPutsIt) {
    AddFloor({0, 0, 0}, {20, 20});
    NavAgent* agent = AddAgent({-5, 0, 0});
    // Open floor at first, but inside the box that is added later, which covers x from 4 to 6.
    const glm::vec3 place{4.6f, 0, 0.3f};
    auto ask = [&] { agent->SetDestination(place); };
    ask();
    // Half a second gets the agent going while the place is still walkable, so its first snapping
    // is in use when the box arrives.
    WalkFor(agent, 0.5f, ask);
    NavObstacle* box = AddObstacle({5, 0.5f, 0}, {2, 1, 2});
    ASSERT_TRUE(navigation.Bake());
    bool crossed = false;
    WalkFor(agent, 20, [&] {
        ask();
        crossed |= OverFootprint(box, Where(agent), 0.2f);
    });
    EXPECT_FALSE(crossed);
    // The new snapping lies 0.4 before the box's side at x = 4, which is the 3.6 expected here.
    EXPECT_LT(FlatDistance(Where(agent), {3.6f, 0, 0.3f}), 0.2f) << Where(agent).x << ", " << Where(agent).z;
    box->SetEnabled(false);
    ASSERT_TRUE(navigation.Bake());
    // With the box gone from the mesh the same request leads to the place itself, so the point at
    // 3.6 must not be kept either.
    WalkFor(agent, 20, ask);
    EXPECT_LT(FlatDistance(Where(agent), place), 0.05f) << Where(agent).x << ", " << Where(agent).z;
}
