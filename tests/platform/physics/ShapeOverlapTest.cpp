// Overlap of every pair of shape kinds, seen through trigger pairs: just inside and just outside.
#include "platform/physics/PhysicsFixture.h"

using namespace physics_test;

namespace {

// Half the diagonal of a unit square, which is how far a unit cube turned by 45 degrees about y
// reaches along x.
constexpr float halfDiagonal = 0.70710678f;

ShapeSetup Ball(float radius = 0.5f) { return {ColliderShape::Sphere, radius}; }
// Fields are set by name because size, rotation and scale come after the radius, height and axis
// in ShapeSetup, which a box does not use.
ShapeSetup Cube(glm::vec3 size = glm::vec3(1), glm::vec3 euler = glm::vec3(0), glm::vec3 scale = glm::vec3(1)) {
    ShapeSetup setup{ColliderShape::Box};
    setup.size = size;
    setup.eulerDegrees = euler;
    setup.scale = scale;
    return setup;
}
// The initialiser follows the field order of ShapeSetup, radius before height before axis, which
// differs from the parameter order here. Height counts the caps: 2 with radius 0.5 leaves a
// straight part of 1.
ShapeSetup Pill(CapsuleAxis axis, float height = 2.0f, float radius = 0.5f) {
    ShapeSetup setup{ColliderShape::Capsule, radius, height, axis};
    return setup;
}

struct OverlapCase {
    const char* name;
    ShapeSetup trigger;   // at the origin
    ShapeSetup body;
    glm::vec3 bodyPosition;
    bool overlaps;
    friend void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }
};

class ShapeOverlap : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

}  // namespace

TEST_P(ShapeOverlap, TriggerPairFollowsTheExactShapes) {
    const OverlapCase& c = GetParam();
    SceneObject* trigger = Place("Trigger", {0, 0, 0});
    AddShape(trigger, c.trigger, true);
    trigger->AddComponent<TriggerRecorder>();
    SceneObject* body = Place("Body", c.bodyPosition);
    AddShape(body, c.body, false);
    // The body is what lets the pair form, since two colliders without one make no trigger pair.
    // Being kinematic, it also stays exactly at the position under test, where 0.01 decides the
    // result.
    body->AddComponent<Body>()->isKinematic = true;
    StepPhysics();
    EXPECT_EQ(Log(trigger).enters, c.overlaps ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"BallsJustInside", Ball(), Ball(), {0.99f, 0, 0}, true},
        OverlapCase{"BallsJustApart", Ball(), Ball(), {1.01f, 0, 0}, false},
        OverlapCase{"BallAtBoxFace", Cube(), Ball(), {0.99f, 0, 0}, true},
        OverlapCase{"BallOffBoxFace", Cube(), Ball(), {1.01f, 0, 0}, false},
        OverlapCase{"BallNearBoxEdge", Cube(), Ball(), {0.8f, 0, 0.8f}, true},
        OverlapCase{"BallInsideBoundsButOffTheEdge", Cube(), Ball(), {0.9f, 0, 0.9f}, false},
        OverlapCase{"BallOnCapsuleTop", Pill(CapsuleAxis::Y), Ball(), {0, 1.49f, 0}, true},
        OverlapCase{"BallAboveCapsuleTop", Pill(CapsuleAxis::Y), Ball(), {0, 1.51f, 0}, false},
        OverlapCase{"BallAtCapsuleSide", Pill(CapsuleAxis::Y), Ball(), {0.99f, 0.5f, 0}, true},
        OverlapCase{"BallOffCapsuleSide", Pill(CapsuleAxis::Y), Ball(), {1.01f, 0.5f, 0}, false},
        OverlapCase{"BallAtEndOfLyingCapsule", Pill(CapsuleAxis::X, 4), Ball(), {2.49f, 0, 0}, true},
        OverlapCase{"BallPastEndOfLyingCapsule", Pill(CapsuleAxis::X, 4), Ball(), {2.51f, 0, 0}, false},
        OverlapCase{"CrossedCapsulesTouching", Pill(CapsuleAxis::X), Pill(CapsuleAxis::Z), {0, 0.99f, 0}, true},
        OverlapCase{"CrossedCapsulesApart", Pill(CapsuleAxis::X), Pill(CapsuleAxis::Z), {0, 1.01f, 0}, false},
        OverlapCase{"CapsuleNearBoxEdge", Cube(), Pill(CapsuleAxis::Y), {0.8f, 0, 0.8f}, true},
        OverlapCase{"CapsuleOffBoxEdge", Cube(), Pill(CapsuleAxis::Y), {0.9f, 0, 0.9f}, false},
        OverlapCase{"CapsuleReachingIntoBoxFromAbove", Cube(), Pill(CapsuleAxis::Y), {0, 1.49f, 0}, true},
        OverlapCase{"BoxesFaceToFace", Cube(), Cube(), {0.99f, 0, 0}, true},
        OverlapCase{"BoxesApart", Cube(), Cube(), {1.01f, 0, 0}, false},
        OverlapCase{"TurnedBoxCornerIn", Cube(), Cube(glm::vec3(1), {0, 45, 0}), {0.5f + halfDiagonal - 0.01f, 0, 0}, true},
        OverlapCase{"TurnedBoxCornerOut", Cube(), Cube(glm::vec3(1), {0, 45, 0}), {0.5f + halfDiagonal + 0.01f, 0, 0},
                    false},
        OverlapCase{"BallAtTurnedBoxCorner", Cube(glm::vec3(1), {0, 45, 0}), Ball(), {halfDiagonal + 0.49f, 0, 0}, true},
        OverlapCase{"BallOffTurnedBoxCorner", Cube(glm::vec3(1), {0, 45, 0}), Ball(), {halfDiagonal + 0.51f, 0, 0}, false},
        OverlapCase{"BallAtStretchedBox", Cube(glm::vec3(1), glm::vec3(0), {2, 1, 1}), Ball(), {1.49f, 0, 0}, true},
        OverlapCase{"BallOffStretchedBox", Cube(glm::vec3(1), glm::vec3(0), {2, 1, 1}), Ball(), {1.51f, 0, 0}, false},
        OverlapCase{"BallInsideBox", Cube(glm::vec3(4)), Ball(0.1f), {0.5f, 0.5f, 0.5f}, true},
        OverlapCase{"BoxInsideBox", Cube(glm::vec3(4)), Cube(glm::vec3(0.5f)), {0.5f, 0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });
