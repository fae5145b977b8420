/*
 * Runs bodies through physics steps and checks where they end up: sliding along walls, passing
 * what does not block, landing under gravity and being pushed out of an overlap. A test places
 * colliders with the fixture's helpers, sets a velocity or a flag on the body, steps, then reads
 * the transform and velocity back. Expected positions come from plain geometry, a surface's place
 * offset by the 0.5 reach of the moving shape. Step counts act as time: 50 steps are one second,
 * since a speed of 5 covers 5 units in them.
 */
#include <cmath>

#include "platform/physics/PhysicsFixture.h"

using namespace physics_test;

namespace {

constexpr float step = Time::fixedDeltaTime;

// GoogleTest finds PrintTo by argument-dependent lookup, so a failing case is reported by its name
// instead of its raw bytes.
struct SlideCase {
    const char* name;
    ShapeSetup body;   // half a unit across in x
    float speed;
    float wallThickness;
    friend void PrintTo(const SlideCase& c, std::ostream* out) { *out << c.name; }
};

class BodySliding : public PhysicsTest, public ::testing::WithParamInterface<SlideCase> {};

}  // namespace

// The wall's face is the plane x = 2; the body heads diagonally into it.
TEST_P(BodySliding, DiagonalMoveIntoAWallKeepsItsAlongWallMotionAndNeverPassesThrough) {
    const SlideCase& c = GetParam();
    // The centre sits half a thickness behind x = 2, which keeps the near face in place for both
    // the 1 and the 0.05 wall, so one set of limits fits both.
    SceneObject* wall = Place("Wall", {2 + c.wallThickness / 2, 0, 0});
    AddCollider<BoxCollider>(wall, false)->size = {c.wallThickness, 2, 400};
    SceneObject* mover = Place("Player", {0, 0, 0});
    AddShape(mover, c.body, false);
    auto* body = mover->AddComponent<Body>();
    float along = c.speed / std::sqrt(2.0f);
    body->velocity = {along, 0, along};

    // At speed 5 a step covers about 0.071 in x, so 57 steps make 4 units and the total is 62. At
    // 150 one step covers about 2.12, enough to put the centre behind the 0.05 wall in a single
    // move; looking only at where a step ends could miss the wall. That case runs 7 steps.
    int steps = int(std::ceil(4.0f / (along * step))) + 5;   // well past the wall if nothing stopped it
    for (int i = 0; i < steps; ++i) {
        StepPhysics();
        // Checked after each step, because a body that crossed and was put back would look right
        // at the end. The limit is the face at 2 less the half width of 0.5.
        ASSERT_LE(mover->transform()->position().x, 1.5f + 1e-3f) << "passed into the wall at step " << i;
    }
    glm::vec3 position = mover->transform()->position();
    EXPECT_NEAR(position.x, 1.5f, 1e-2f);
    // Contact must cost no travel along the wall, so z is the full speed times the time; the
    // tolerance grows with the step count to leave room for rounding.
    EXPECT_NEAR(position.z, along * step * float(steps), 1e-3f * float(steps));
    EXPECT_NEAR(position.y, 0, 1e-4f);
    EXPECT_NEAR(body->velocity.x, 0, 1e-4f) << "the push into the wall is removed";
    EXPECT_FLOAT_EQ(body->velocity.z, along);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, BodySliding,
    ::testing::Values(SlideCase{"BallWalking", ShapeSetup{ColliderShape::Sphere}, 5, 1},
                      SlideCase{"BallRushingAtThinWall", ShapeSetup{ColliderShape::Sphere}, 150, 0.05f},
                      SlideCase{"CapsuleWalking", ShapeSetup{ColliderShape::Capsule}, 5, 1},
                      SlideCase{"CapsuleRushingAtThinWall", ShapeSetup{ColliderShape::Capsule}, 150, 0.05f},
                      SlideCase{"BoxWalking", ShapeSetup{ColliderShape::Box}, 5, 1},
                      SlideCase{"BoxRushingAtThinWall", ShapeSetup{ColliderShape::Box}, 150, 0.05f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BodySlidesAlongATurnedWallWithoutCrossingIt) {
    SceneObject* wall = Place("Wall", {3, 0, 0});
    wall->transform()->SetLocalEulerAngles({0, 45, 0});
    AddCollider<BoxCollider>(wall, false)->size = {1, 2, 100};
    SceneObject* mover = Mover("Player", {0, 0, 0});
    mover->GetComponent<Body>()->velocity = {5, 0, 0};
    glm::vec3 wallNormal = -wall->transform()->right();   // the face toward the body
    // Signed distance of the body's centre from the wall's middle plane. It starts at 3 * 0.707,
    // about 2.12, and may fall to 1: half the wall's thickness plus the ball's radius.
    auto gap = [&] { return glm::dot(mover->transform()->position() - wall->transform()->position(), wallNormal); };
    for (int i = 0; i < 100; ++i) {
        StepPhysics();
        ASSERT_GE(gap(), 0.5f + 0.5f - 1e-3f) << "step " << i;
    }
    EXPECT_NEAR(gap(), 1.0f, 1e-2f);
    glm::vec3 velocity = mover->GetComponent<Body>()->velocity;
    EXPECT_NEAR(glm::dot(velocity, wallNormal), 0, 1e-3f);
    // Removing the part of (5, 0, 0) that points into a wall at 45 degrees leaves 5 * 0.707, about
    // 3.54.
    EXPECT_GT(glm::length(velocity), 3.0f) << "the along-wall part of the motion stays";
}

// What stands in a body's way: only enabled solid colliders of objects without a body.
struct PassageCase {
    const char* name;
    bool isTrigger, hasBody, enabled;
    bool blocks;
    friend void PrintTo(const PassageCase& c, std::ostream* out) { *out << c.name; }
};

class BodyPassage : public PhysicsTest, public ::testing::WithParamInterface<PassageCase> {};

TEST_P(BodyPassage, OnlyEnabledSolidCollidersWithoutABodyBlock) {
    const PassageCase& c = GetParam();
    SceneObject* obstacle = Place("Obstacle", {2, 0, 0});
    auto* box = AddCollider<BoxCollider>(obstacle, c.isTrigger);
    box->size = {1, 2, 2};
    box->SetEnabled(c.enabled);
    if (c.hasBody) obstacle->AddComponent<Body>();
    SceneObject* mover = Mover("Player", {0, 0, 0});
    mover->GetComponent<Body>()->velocity = {5, 0, 0};
    StepPhysics(50);   // 5 units of travel
    float x = mover->transform()->position().x;
    // A blocked ball stops at the near face, 1.5, less its radius. An unblocked one ends at 5,
    // beyond the far face at 2.5, so it has gone right through.
    if (c.blocks)
        EXPECT_NEAR(x, 1.0f, 1e-2f);
    else
        EXPECT_NEAR(x, 5.0f, 1e-3f);
    EXPECT_NEAR(obstacle->transform()->position().x, 2.0f, 1e-6f) << "bodies never push";
}

INSTANTIATE_TEST_SUITE_P(Physics, BodyPassage,
                         ::testing::Values(PassageCase{"SolidWall", false, false, true, true},
                                           PassageCase{"TriggerVolume", true, false, true, false},
                                           PassageCase{"DisabledWall", false, false, false, false},
                                           PassageCase{"OtherBody", false, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, KinematicBodyIsNotMovedByItsVelocity) {
    SceneObject* car = Mover("Car", {1, 0, 1});
    auto* body = car->GetComponent<Body>();
    body->isKinematic = true;
    body->velocity = {3, 0, 0};
    // If the velocity were applied, 10 steps would carry the car 0.6 units, far more than the
    // exact comparison lets pass.
    StepPhysics(10);
    EXPECT_EQ(car->transform()->position(), glm::vec3(1, 0, 1));
}

TEST_F(PhysicsTest, BodyMovesItsWholeHierarchyAndTheColliderBelowSlides) {
    SceneObject* wall = Place("Wall", {3, 0, 0});
    AddCollider<BoxCollider>(wall, false)->size = {2, 2, 40};   // face at x = 2
    SceneObject* customer = Place("Customer", {0, 0, 0});
    auto* body = customer->AddComponent<Body>();
    body->velocity = {4, 0, 2};
    SceneObject* model = Place("Model", {0.5f, 0, 0}, customer);   // the collider sits half a unit ahead
    AddCollider<SphereCollider>(model, false);
    StepPhysics(50);
    // The ball's front starts at x = 1, so the wall leaves 1 unit of the 4 it would travel. The
    // root ends at 1 and the model, still half a unit ahead, at 1.5, while z covers its full 2.
    EXPECT_NEAR(model->transform()->position().x, 1.5f, 1e-2f);
    EXPECT_NEAR(customer->transform()->position().x, 1.0f, 1e-2f);
    EXPECT_NEAR(customer->transform()->position().z, 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, FallingBodyLandsOnTheFloorAndStops) {
    SceneObject* floor = Place("Floor", {0, -0.5f, 0});
    AddCollider<BoxCollider>(floor, false)->size = {20, 1, 20};
    SceneObject* prop = Mover("Prop", {0, 3, 0});
    auto* body = prop->GetComponent<Body>();
    body->useGravity = true;
    // The floor's top is at y = 0, so the ball drops 2.5 units and rests at its radius. Three
    // seconds leave time to settle after landing.
    StepPhysics(150);
    EXPECT_NEAR(prop->transform()->position().y, 0.5f, 1e-2f);
    EXPECT_NEAR(body->velocity.y, 0, 0.25f) << "one step of gravity at most";
}

TEST_F(PhysicsTest, BodyStartingInsideAWallIsPushedOutTheShortWay) {
    SceneObject* wall = Place("Wall", {0, 0, 0});
    AddCollider<BoxCollider>(wall, false)->size = {1, 2, 10};
    SceneObject* mover = Mover("Player", {0.3f, 0, 2});
    // The body has no velocity, so the overlap alone must move it, within one step. The way out
    // along +x is 0.7, against 1.3 along -x, 1.5 along y and 3.5 along z.
    StepPhysics();
    EXPECT_NEAR(mover->transform()->position().x, 1.0f, 1e-2f);
    EXPECT_NEAR(mover->transform()->position().z, 2.0f, 1e-4f);
}
