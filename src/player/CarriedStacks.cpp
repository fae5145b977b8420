/*
 * Makes the items of the four carried stacks, spreads the shown ones along their splines and bends
 * tall stacks while the character walks. The items, splines, anchors and offsets live in the
 * PlayerControllerManager; this class keeps only a reference to it. Build must come first. After
 * that, Place counts the shown items and sets their spline parameters, and its counts are what
 * Shape needs to move the anchors and tangents towards a standing or leaning pose.
 */
#include "player/CarriedStacks.h"

#include <algorithm>
#include <cmath>

#include "core/CarriedItems.h"
#include "customers/Package.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Scene.h"
#include "player/PlayerControllerManager.h"
#include "player/StackSpline.h"
#include "stations/Bottle.h"
#include "stations/Chips.h"
#include "stations/Plant.h"

namespace {

// Bend thresholds: a stack of more items than this leans back while walking.
constexpr int bottleBend = 5;
constexpr int chipsBend = 12;
constexpr int packageBend = 6;
constexpr int plantBend = 5;

// Spherical interpolation of vectors: the direction turns and the length blends.
glm::vec3 Slerp(const glm::vec3& from, const glm::vec3& to, float t) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A vector of almost no length has no direction to turn, so the points are blended in a
    // straight line. ShapeStack relies on this when it brings a tangent back to zero.
    if (fromLength < 1e-6f || toLength < 1e-6f) return from + (to - from) * t;
    const glm::vec3 a = from / fromLength;
    const glm::vec3 b = to / toLength;
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    const float length = fromLength + (toLength - fromLength) * t;
    // For nearly parallel vectors the sine below is close to zero and the division would blow up,
    // so the directions are blended and normalized instead.
    if (angle < 1e-5f) return glm::normalize(a + (b - a) * t) * length;
    const float sine = std::sin(angle);
    const glm::vec3 direction = (std::sin((1 - t) * angle) / sine) * a + (std::sin(t * angle) / sine) * b;
    return glm::normalize(direction) * length;
}

// Items stand under the model but keep their own size, whatever the model's scale.
template <class T> T* MakeStackItem(const engine::PrefabRef& ref, engine::SceneObject* parent, const char* name) {
    T* item = carried::MakeItem<T>(ref, *parent, name, false);
    engine::Transform* itemTransform = item->transform();
    // The parent's scale is divided out: under a model scaled by 2, an item of scale 1 gets 0.5
    // and appears at 1 again. Only x is read, so the model has to be scaled evenly. A scale of 0
    // leaves the item as it is.
    const float modelScale = parent->transform()->localScale().x;
    if (modelScale != 0) itemTransform->SetLocalScale(itemTransform->localScale() / modelScale);
    return item;
}

}  // namespace

bool CarriedStacks::Built() const {
    const PlayerControllerManager& c = character;
    return !c.bottles.empty() && !c.chips.empty() && !c.packages.empty() && !c.plants.empty();
}

void CarriedStacks::Build() {
    PlayerControllerManager& c = character;
    // Filled bottles mark the stacks as built, so a second call adds nothing. Without a model
    // nothing is made, and a later call can still build.
    if (!c.playerModel || !c.bottles.empty()) return;
    for (int i = 0; i < PlayerControllerManager::stackSlots; ++i) {
        c.chips.push_back(MakeStackItem<Chips>(c.caseTemplate, c.playerModel, "Chips"));
        c.packages.push_back(MakeStackItem<Package>(c.packageTemplate, c.playerModel, "Package"));
        c.bottles.push_back(MakeStackItem<Bottle>(c.bottleTemplate, c.playerModel, "Bottle"));
        c.plants.push_back(MakeStackItem<Plant>(c.plantTemplate, c.playerModel, "Plant"));
    }
    for (int i = 0; i < PlayerControllerManager::stackSlots; ++i) {
        const size_t k = size_t(i);
        // Items are bound in list order because Place addresses them on the spline by the same
        // index.
        if (c.spline) c.spline->Bind(c.bottles[k]->transform(), c.stackableStackOffset * float(i));
        if (c.splinePackage) c.splinePackage->Bind(c.packages[k]->transform(), c.packageStackOffset * float(i));
        if (c.splineChips) c.splineChips->Bind(c.chips[k]->transform(), c.chipsStackOffset * float(i) + 0.03f);
        if (c.plantSpline) c.plantSpline->Bind(c.plants[k]->transform(), c.stackableStackOffset * float(i));
    }
}

// Carried bottles keep no yaw of their own: whatever turned one on the way, it stands straight in hand.
void CarriedStacks::StraightenBottles(int count) {
    for (int i = 0; i < count; ++i) {
        engine::Transform* item = character.bottles[size_t(i)]->transform();
        glm::vec3 euler = item->localEulerAngles();
        euler.y = 0;
        item->SetLocalEulerAngles(euler);
    }
}

CarriedStacks::Counts CarriedStacks::Place() {
    PlayerControllerManager& c = character;
    const Counts counts{carried::LeadingShown(c.bottles), carried::LeadingShown(c.chips), carried::LeadingShown(c.packages), carried::LeadingShown(c.plants)};
    StraightenBottles(counts.bottles);
    // Shares are taken of the shown count, so 4 bottles stand at 0, 0.25, 0.5 and 0.75 and none
    // reaches 1. With no bottles the loop does not run, so nothing is divided by zero.
    for (int i = 0; c.spline && i < counts.bottles; ++i) c.spline->SetParameter(i, float(i) / float(counts.bottles), true);
    const float base = c.baseDirtyBottleOffset;
    for (int i = 0; c.splineChips && i < counts.chips; ++i) {
        engine::Transform* item = c.chips[size_t(i)]->transform();
        glm::vec3 euler = item->localEulerAngles();
        euler.z = 0;
        item->SetLocalEulerAngles(euler);
        // Chips start at the base offset and share what is left up to 0.9. With a base of 0.1 and
        // 4 cases the step is 0.2, giving 0.1, 0.3, 0.5 and 0.7.
        c.splineChips->SetParameter(i, base + (1 - (base + 0.1f)) / float(counts.chips) * float(i));
    }
    for (int i = 0; c.splinePackage && i < counts.packages; ++i)
        c.splinePackage->SetParameter(i, float(i) / float(counts.packages));
    for (int i = 0; c.plantSpline && i < counts.plants; ++i) c.plantSpline->SetParameter(i, float(i) / float(counts.plants));
    return counts;
}

void CarriedStacks::Shape(const Counts& counts, bool walking) {
    PlayerControllerManager& c = character;
    ShapeStack(c.AnchorPosition, c.inTangentPosition, c.AnchorPositionBaseBottle, counts.bottles, c.bottlesOffset,
               bottleBend, walking, false);
    ShapeStack(c.AnchorPositionDirty, c.inTangentPositionDirty, c.AnchorPositionBaseDirty, counts.chips, c.chipsOffset,
               chipsBend, walking, false);
    ShapeStack(c.AnchorPositionPackage, c.inTangentPositionPackage, c.AnchorPositionBasePackage, counts.packages,
               c.packagesOffset, packageBend, walking, false);
    ShapeStack(c.AnchorPositionPlant, c.inTangentPositionPlant, c.AnchorPositionBasePlant, counts.plants,
               c.plantStackOffset, plantBend, walking, true);
}

// Moves one stack's anchor and tangent a step of lerpTime from where they are towards the target
// pose, so the shape eases in over repeated calls. A stack lacking any of its three transforms is
// left alone.
void CarriedStacks::ShapeStack(engine::Transform* anchor, engine::Transform* tangent, engine::Transform* foot, int count,
                               float itemHeight, int bendThreshold, bool walking, bool keepAnchorX) {
    if (!anchor || !tangent || !foot) return;
    const float lerpTime = character.lerpTime;
    const float height = float(count) * itemHeight;
    // The threshold itself still stands upright: with bottleBend at 5, five bottles stay straight
    // and six lean.
    if (walking && count > bendThreshold) {
        // The target grows with the stack: 6 items of height 0.5 make a height of 3, so the anchor
        // heads for (0, 2.31, -1.29), up and back.
        anchor->SetLocalPosition(Slerp(anchor->localPosition(), {0, 0.77f * height, -0.43f * height}, lerpTime));
        tangent->SetPosition(Slerp(tangent->position(), foot->position() + glm::vec3(0, 0.77f * height, 0), lerpTime));
        return;
    }
    tangent->SetLocalPosition(Slerp(tangent->localPosition(), glm::vec3(0), lerpTime));
    // With keepAnchorX a walking stack too short to lean keeps its anchor's current x; once the
    // character stands, the anchor returns above the foot. Only the plants ask for this.
    const float x = walking && keepAnchorX ? anchor->localPosition().x : foot->localPosition().x;
    anchor->SetLocalPosition(Slerp(anchor->localPosition(), {x, height, foot->localPosition().z}, lerpTime));
}
