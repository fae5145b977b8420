/*
 * Checks what the static Physics queries and collider bounds report for known shapes at known
 * places. Objects are placed through the fixture and given layers by name; a query then runs
 * against the live scene, and its hits are compared by collider, object name or distance. Several
 * tests query or read bounds without a physics step first, and one moves an object after a step,
 * so answers have to follow the transforms as they are at the call and not as the last step left
 * them.
 */
#include <string>
#include <vector>

#include "platform/data/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsFixture.h"

using namespace physics_test;

namespace {

// The expected names are compared as a whole list, so a wrong order, a duplicate or an extra hit
// fails the case just as a missing one does.
struct OverlapQueryCase {
    const char* name;
    LayerMask mask;
    bool includeTriggers;
    std::vector<std::string> expected;   // in the order the colliders were made
    friend void PrintTo(const OverlapQueryCase& c, std::ostream* out) { *out << c.name; }
};

class OverlapByLayer : public PhysicsTest, public ::testing::WithParamInterface<OverlapQueryCase> {
protected:
    // The ball asked about has radius 1 at the origin and the boxes are 1 wide. Fryer's centre at
    // z = 1.2 is outside the ball but its near face at 0.7 is inside, so testing centres alone
    // would lose it. FarField shares Field's layer but lies about 10 units off, which shows that a
    // matching layer is not enough.
    void SetUp() override {
        Station("Field", "PlantManager", {1, 0, 0}, false);
        Station("Fryer", "ChipsManager", {0, 0, 1.2f}, false);
        Station("PlayerTrigger", "Player", {-1, 0, 0}, true);
        Station("FarField", "PlantManager", {10, 0, 0}, false);
        StepPhysics();
    }

    void Station(const char* name, const char* layer, glm::vec3 position, bool trigger) {
        SceneObject* object = Place(name, position);
        object->layer = Layers::ToIndex(layer);
        AddCollider<BoxCollider>(object, trigger);
    }
};

// Turns hits into object names in the order given, so a failure prints readable lists instead of
// pointers.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (Collider* collider : colliders) names.push_back(collider->gameObject()->name);
    return names;
}

}  // namespace

TEST_P(OverlapByLayer, FindsCollidersInTheBallOnTheMasksLayers) {
    const OverlapQueryCase& c = GetParam();
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.0f, c.mask, c.includeTriggers)), c.expected);
}

// GoogleTest builds these values while registering tests, before a fixture and its runtime exist,
// so MaskOf has to work without a running scene.
INSTANTIATE_TEST_SUITE_P(
    Physics, OverlapByLayer,
    ::testing::Values(
        OverlapQueryCase{"AllLayers", Physics::allLayers, true, {"Field", "Fryer", "PlayerTrigger"}},
        OverlapQueryCase{"OneLayer", Physics::MaskOf({"PlantManager"}), true, {"Field"}},
        OverlapQueryCase{"TwoLayers", Physics::MaskOf({"PlantManager", "Player"}), true, {"Field", "PlayerTrigger"}},
        OverlapQueryCase{"WithoutTriggers", Physics::allLayers, false, {"Field", "Fryer"}},
        OverlapQueryCase{"LayerWithNobodyNear", Physics::MaskOf({"Worker"}), true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, OverlapSphereSeesTransformsAsTheyStandAndOnlyEnabledColliders) {
    SceneObject* money = Place("Money", {10, 0, 0});
    AddCollider<SphereCollider>(money, true);
    SceneObject* hidden = Place("Hidden", {0, 0, 0.5f});
    AddCollider<SphereCollider>(hidden, true);
    SceneObject* off = Place("Off", {0, 0, -0.5f});
    AddCollider<SphereCollider>(off, true)->SetEnabled(false);
    // This step comes before the two changes below on purpose: it leaves the world having seen
    // Hidden active and Money 10 units away, so an answer kept from the step would be wrong on
    // both counts.
    StepPhysics();
    hidden->SetActive(false);
    money->transform()->SetPosition({0.5f, 0, 0});   // moved after the step, asked before the next
    std::vector<Collider*> found;
    // The query returns the number of hits and puts the colliders in the caller's vector. Hidden
    // and Off are both within reach, so only their switched-off state keeps the count at 1.
    EXPECT_EQ(Physics::OverlapSphereInto({0, 0, 0}, 0.5f, found), 1);
    EXPECT_EQ(Names(found), std::vector<std::string>{"Money"});
}

TEST_F(PhysicsTest, LayerMaskHelpersAgreeWithLayerIndices) {
    int player = Layers::ToIndex("Player");
    LayerMask mask = Physics::MaskOf({"Player", "Worker"});
    EXPECT_TRUE(Physics::InMask(mask, player));
    EXPECT_TRUE(Physics::InMask(mask, Layers::ToIndex("Worker")));
    EXPECT_FALSE(Physics::InMask(mask, Layers::ToIndex("Customer")));
    EXPECT_EQ(Physics::LayerBit(player), LayerMask(1) << player);
    // In C++ a shift by a negative count is undefined, so the answer for -1 cannot rest on
    // shifting a bit, even with a mask that holds all layers.
    EXPECT_FALSE(Physics::InMask(Physics::allLayers, -1)) << "an unknown layer is in no mask";
}

// A ray from the origin along +z at a shape centred at z = 5.
struct RayCase {
    const char* name;
    ShapeSetup shape;
    float expectedDistance;
    friend void PrintTo(const RayCase& c, std::ostream* out) { *out << c.name; }
};

class RaycastShapes : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastShapes, HitsTheNearSurfaceWithItsNormal) {
    const RayCase& c = GetParam();
    SceneObject* target = Place("Target", {0, 0, 5});
    Collider* collider = AddShape(target, c.shape, false);
    RaycastHit hit;
    // The direction has length 2 on purpose. Distance must be in world units and not in multiples
    // of the direction: the plain ball has to give 4.5, where an unnormalised ray would give 2.25.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100, hit));
    EXPECT_EQ(hit.collider, collider);
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4f);
    EXPECT_NEAR(hit.point.z, c.expectedDistance, 1e-4f);
    // The bound is loose for the turned box, whose edge faces the ray: either face meeting there
    // has a normal with z of about -0.707. A head-on surface gives -1.
    EXPECT_LT(hit.normal.z, -0.7f);
    EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-4f);
    // Stopping the ray 0.01 short of the surface must turn the hit into a miss, so the maximum
    // distance is a real limit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, c.expectedDistance - 0.01f, hit)) << "out of reach";
}

// Distances are 5 less the shape's reach toward the ray. Scale 2 makes the ball's radius 1, giving
// 4. A capsule's height includes its caps, so a height of 3 along the ray reaches 1.5 and gives
// 3.5, while across the ray only the radius counts. The box turned by 45 degrees meets the ray
// with its edge, half a diagonal out.
INSTANTIATE_TEST_SUITE_P(
    Physics, RaycastShapes,
    ::testing::Values(RayCase{"Ball", ShapeSetup{ColliderShape::Sphere}, 4.5f},
                      RayCase{"ScaledBall", ShapeSetup{ColliderShape::Sphere, 0.5f, 2, CapsuleAxis::Y, glm::vec3(1),
                                                      glm::vec3(0), glm::vec3(2)},
                              4.0f},
                      RayCase{"Box", ShapeSetup{ColliderShape::Box}, 4.5f},
                      RayCase{"TurnedBox", ShapeSetup{ColliderShape::Box, 0.5f, 2, CapsuleAxis::Y, glm::vec3(1),
                                                     glm::vec3(0, 45, 0)},
                              5.0f - 0.70710678f},
                      RayCase{"StandingCapsule", ShapeSetup{ColliderShape::Capsule}, 4.5f},
                      RayCase{"CapsuleAlongTheRay", ShapeSetup{ColliderShape::Capsule, 0.5f, 3, CapsuleAxis::Z}, 3.5f},
                      RayCase{"CapsuleAcrossTheRay", ShapeSetup{ColliderShape::Capsule, 0.5f, 3, CapsuleAxis::X}, 4.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaycastTakesTheNearestColliderOnTheMaskAndMissesTheOneItStartsIn) {
    SceneObject* start = Place("Start", {0, 0, 0});
    AddCollider<BoxCollider>(start, false);
    SceneObject* near = Place("Near", {0, 0, 3});
    near->layer = Layers::ToIndex("Customer");
    AddCollider<BoxCollider>(near, false);
    SceneObject* far = Place("Far", {0, 0, 6});
    far->layer = Layers::ToIndex("Obstacle");
    AddCollider<BoxCollider>(far, false);
    RaycastHit hit;
    // The ray begins inside Start's box, which must not be reported; the nearest hit is then Near,
    // whose face is at 2.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, hit));
    EXPECT_EQ(hit.collider->gameObject(), near);
    // With only Obstacle in the mask the ray passes through Near and reaches Far's face at 6 -
    // 0.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, hit, Physics::MaskOf({"Obstacle"})));
    EXPECT_EQ(hit.collider->gameObject(), far);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 50, hit)) << "no direction, no hit";
    // Backwards the only collider on the line is the box the ray starts in, so leaving it from
    // inside is no hit either.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 50, hit));
}

// World bounds follow rotation and the lossy scale of the hierarchy.
struct BoundsCase {
    const char* name;
    ShapeSetup shape;
    glm::vec3 parentScale;
    glm::vec3 expectedExtents;
    friend void PrintTo(const BoundsCase& c, std::ostream* out) { *out << c.name; }
};

class ColliderBounds : public PhysicsTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(ColliderBounds, ExtentsFollowRotationAndScale) {
    const BoundsCase& c = GetParam();
    SceneObject* parent = Place("Parent", {1, 2, 3});
    parent->transform()->SetLocalScale(c.parentScale);
    // Parent and child share one world position, so the parent's scale has no offset to stretch
    // and the centre stays at (1, 2, 3) in each case.
    SceneObject* child = Place("Child", {1, 2, 3}, parent);
    Collider* collider = AddShape(child, c.shape, false);
    Bounds bounds = collider->bounds();
    EXPECT_NEAR(bounds.center().x, 1, 1e-4f);
    EXPECT_NEAR(bounds.center().y, 2, 1e-4f);
    EXPECT_NEAR(bounds.center().z, 3, 1e-4f);
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(bounds.extents()[axis], c.expectedExtents[axis], 1e-4f) << axis;
}

// Extents are half sizes. The quarter turn carries the long half of 1 from x to z. A ball stays
// round under uneven scale and takes the largest factor: 0.5 * 3 = 1.5 on all axes. The lying
// capsule's half height is stretched along its axis, 1.5 * 2 = 3, while its radius follows the
// scale across the axis and stays 0.5. An eighth turn gives 0.5 * 0.707 from both sides of the
// square, about 0.707 together.
INSTANTIATE_TEST_SUITE_P(
    Physics, ColliderBounds,
    ::testing::Values(
        BoundsCase{"LongBoxTurnedAQuarter",
                   ShapeSetup{ColliderShape::Box, 0.5f, 2, CapsuleAxis::Y, {2, 1, 1}, {0, 90, 0}},
                   glm::vec3(1),
                   {0.5f, 0.5f, 1}},
        BoundsCase{"BallUnderTallParent", ShapeSetup{ColliderShape::Sphere}, {1, 3, 1}, {1.5f, 1.5f, 1.5f}},
        BoundsCase{"StandingCapsule", ShapeSetup{ColliderShape::Capsule, 0.5f, 3}, glm::vec3(1), {0.5f, 1.5f, 0.5f}},
        BoundsCase{"LyingCapsuleUnderWideParent", ShapeSetup{ColliderShape::Capsule, 0.5f, 3, CapsuleAxis::X},
                   {2, 1, 1}, {3, 0.5f, 0.5f}},
        BoundsCase{"BoxTurnedAnEighth", ShapeSetup{ColliderShape::Box, 0.5f, 2, CapsuleAxis::Y, glm::vec3(1), {0, 45, 0}},
                   glm::vec3(1), {0.70710678f, 0.5f, 0.70710678f}}),
    [](const auto& info) { return std::string(info.param.name); });
