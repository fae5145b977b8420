/*
 * Keeps tables of colliders and bodies in step with the scene, moves bodies along solid walls and
 * reports trigger overlaps. A step refreshes the collider table, moves the bodies, refreshes their
 * colliders again, searches for pairs and compares them with the previous sorted list to choose
 * enter, stay or exit. Spatial queries refresh the same table before they search the grid. Serials
 * tell whether a recorded pair still means the same colliders, and change stamps tell whether an
 * old overlap result can be reused, so code that alters an entry must renew the right one.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/physics/Body.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Shapes.h"
#include "platform/scene/SceneObject.h"

namespace engine {

// The cached state of one collider. Its index in the table is also its item number in the grid.
struct ColliderEntry {
    Collider* collider = nullptr;   // null while the slot is free
    const Transform* transform = nullptr;
    uint64_t serial = 0;            // changes whenever the collider's pairs must start afresh
    glm::mat4 matrix{0};
    ShapeInputs inputs;
    WorldShape shape;
    Bounds bounds;
    // The parent and body generation seen when the body was last looked up; a difference from the
    // present values makes the next refresh look again.
    const Transform* parent = nullptr;
    uint64_t bodyGeneration = 0;
    uint64_t changedAt = 0;         // the world's change count when anything above last changed
    int bodySlot = -1;
    bool isTrigger = false;
    // False until the first refresh has filled in shape and bounds; searches skip the entry until
    // then.
    bool placed = false;
};

struct BodyEntry {
    Body* body = nullptr;    // null while the slot is free
    std::vector<int> colliders;   // collider slots attached to it, gathered each step
    std::vector<int> solids;      // the non-trigger ones among them
};

// A pair is known by its two serials; side 0 is the trigger (the lower serial when both are).
struct TriggerPair {
    std::array<int, 2> slots{};
    std::array<uint64_t, 2> serials{};
    // The two serials in rising order, so a pair sorts and compares the same whichever side is the
    // trigger.
    uint64_t low = 0, high = 0;

    bool operator<(const TriggerPair& other) const {
        return low != other.low ? low < other.low : high < other.high;
    }
};

namespace {

constexpr int maxSubsteps = 64;
constexpr int maxResolveIterations = 4;
constexpr float minimumSubstep = 1e-3f;
constexpr float contactSkin = 1e-4f;   // left between a body and a wall after sliding

bool IsFinite(const glm::vec3& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

}  // namespace

PhysicsWorld::PhysicsWorld() : grid(std::make_unique<BroadPhase>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Normally empty by now: the runtime deactivates every object before its systems go.
    for (ColliderEntry& entry : colliders) {
        // Colliders and bodies can outlive the world. Clearing their pointers keeps their
        // destructors from calling into it.
        if (!entry.collider) continue;
        entry.collider->world = nullptr;
        entry.collider->worldSlot = -1;
    }
    for (BodyEntry& entry : bodies) {
        if (!entry.body) continue;
        entry.body->world = nullptr;
        entry.body->worldSlot = -1;
    }
}

void PhysicsWorld::PhysicsStep(float step) {
    RefreshColliders();
    MoveBodies(step);
    // Sliding shifted only the cached shapes. Once all bodies have moved, this rebuilds their
    // colliders from the final transforms and files them in the grid, which the pair search reads.
    for (const BodyEntry& body : bodies)
        for (int slot : body.colliders) RefreshCollider(slot);
    FindPairs();
    ComparePairs();
    // The three lists are complete before the first handler runs, so what handlers add or remove
    // cannot alter them; Tell checks each pair again instead.
    Dispatch(enters, TriggerMoment::Enter);
    Dispatch(stays, TriggerMoment::Stay);
    Dispatch(exits, TriggerMoment::Exit);
}

void PhysicsWorld::OnObjectDestroyed(SceneObject* object) {
    // Deactivation has normally taken the object's colliders and bodies out already.
    for (const auto& component : object->components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get()); collider && collider->world == this)
            RemoveCollider(collider);
        if (auto* body = dynamic_cast<Body*>(component.get()); body && body->world == this) RemoveBody(body);
    }
}

int PhysicsWorld::colliderCount() const { return int(colliders.size() - freeColliderSlots.size()); }

int PhysicsWorld::pairCount() const {
    // Colliders may have left since the last step, and their pairs stay in the list until the next
    // comparison, so dead ones are not counted.
    return int(std::count_if(pairs.begin(), pairs.end(), [this](const TriggerPair& pair) { return IsLive(pair); }));
}

// Colliders and bodies entering and leaving.

void PhysicsWorld::AddCollider(Collider* collider) {
    assert(collider->world == nullptr);
    int slot = int(colliders.size());
    if (!freeColliderSlots.empty()) {
        slot = freeColliderSlots.back();
        freeColliderSlots.pop_back();
    } else {
        colliders.emplace_back();
    }
    ColliderEntry& entry = colliders[size_t(slot)];
    entry = ColliderEntry{};
    entry.collider = collider;
    entry.transform = collider->transform();
    // A reused slot gets a new serial, which separates its new owner from the old one. If slot 3
    // held serial 7 and now holds 20, a recorded pair naming slot 3 with serial 7 is no longer
    // live.
    entry.serial = nextSerial++;
    Touch(entry);
    collider->world = this;
    collider->worldSlot = slot;
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
    assert(collider->world == this);
    int slot = collider->worldSlot;
    // Unfiled before the slot is released, so the grid stops returning it. A collider that was
    // never placed is simply ignored there.
    grid->Remove(slot);
    colliders[size_t(slot)] = ColliderEntry{};   // serial 0: its pairs are gone without an exit
    freeColliderSlots.push_back(slot);
    collider->world = nullptr;
    collider->worldSlot = -1;
}

void PhysicsWorld::AddBody(Body* body) {
    assert(body->world == nullptr);
    int slot = int(bodies.size());
    if (!freeBodySlots.empty()) {
        slot = freeBodySlots.back();
        freeBodySlots.pop_back();
    } else {
        bodies.emplace_back();
    }
    bodies[size_t(slot)].body = body;
    // emplace keeps an existing entry, so with two bodies on one object the colliders stay with
    // the first.
    bodyByObject.emplace(body->gameObject(), slot);
    body->world = this;
    body->worldSlot = slot;
    // Makes each collider look for its body again at its next refresh, even if its transform has
    // not changed.
    ++bodyGeneration;
}

void PhysicsWorld::RemoveBody(Body* body) {
    assert(body->world == this);
    int slot = body->worldSlot;
    for (ColliderEntry& entry : colliders)
        if (entry.bodySlot == slot) {
            // Pairs made through this body end at once without an exit. If the collider then finds
            // another body further up, its overlaps are reported as new enters.
            DropPairsOf(entry);
            entry.bodySlot = -1;
        }
    BodyEntry& entry = bodies[size_t(slot)];
    entry.body = nullptr;
    entry.colliders.clear();
    entry.solids.clear();
    freeBodySlots.push_back(slot);
    SceneObject* object = body->gameObject();
    auto found = bodyByObject.find(object);
    if (found != bodyByObject.end() && found->second == slot) {
        bodyByObject.erase(found);
        // Hands the object over to a remaining body. Otherwise its colliders would resolve to an
        // ancestor's body or to none while that body is still in the world.
        for (size_t other = 0; other < bodies.size(); ++other)   // a second body on the same object
            if (bodies[other].body && bodies[other].body->gameObject() == object) {
                bodyByObject.emplace(object, int(other));
                break;
            }
    }
    body->world = nullptr;
    body->worldSlot = -1;
    ++bodyGeneration;
}

void PhysicsWorld::DropPairsOf(ColliderEntry& entry) {
    // Recorded pairs hold the old serial and stop being live. The touch is needed too:
    // StillOverlap would otherwise look up the new serial in the old list and miss an overlap that
    // still exists.
    entry.serial = nextSerial++;
    Touch(entry);
}

// The count only rises, so a stamp can be compared with pairsFoundAt. After a search that ended at
// 40, the next touch stamps 41, and 41 > 40 forces a real overlap test.
void PhysicsWorld::Touch(ColliderEntry& entry) { entry.changedAt = ++changes; }

// The collider table against the transforms.

void PhysicsWorld::RefreshColliders() {
    // Queries rebuild these lists as well, and handlers may run queries. The step has finished
    // walking the lists by the time it dispatches.
    for (BodyEntry& body : bodies) {
        body.colliders.clear();
        body.solids.clear();
    }
    // The transforms and colliders live all over the heap; asking for them a few slots ahead
    // keeps the walk from waiting on memory at every collider.
    constexpr size_t lookAhead = 8;
    for (size_t slot = 0; slot < colliders.size(); ++slot) {
        if (slot + lookAhead < colliders.size()) {
            const ColliderEntry& ahead = colliders[slot + lookAhead];
            // A free slot gives a null address here. That does no harm, since a prefetch is only a
            // hint and does not fault.
            __builtin_prefetch(ahead.transform);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead.transform) + 64);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead.transform) + 128);
            __builtin_prefetch(ahead.collider);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead.collider) + 64);
        }
        RefreshCollider(int(slot));
        const ColliderEntry& entry = colliders[slot];
        if (!entry.collider || entry.bodySlot < 0) continue;
        BodyEntry& body = bodies[size_t(entry.bodySlot)];
        body.colliders.push_back(int(slot));
        if (!entry.isTrigger) body.solids.push_back(int(slot));
    }
}

void PhysicsWorld::RefreshCollider(int slot) {
    ColliderEntry& entry = colliders[size_t(slot)];
    if (!entry.collider) return;
    const Transform* transform = entry.transform;
    const glm::mat4& matrix = transform->localToWorld();
    ShapeInputs inputs = InputsOf(*entry.collider);
    // Overlaps between two solids are never recorded as pairs. When one becomes a trigger, the
    // touch forces a real test instead of a search in a list that cannot contain them.
    if (entry.isTrigger != entry.collider->isTrigger) {
        entry.isTrigger = entry.collider->isTrigger;
        Touch(entry);
    }
    // Bitwise, so that a matrix holding a NaN does not count as moved on every step.
    bool changed = !entry.placed || std::memcmp(&matrix, &entry.matrix, sizeof matrix) != 0 ||
                   std::memcmp(&inputs, &entry.inputs, sizeof inputs) != 0;
    // A new parent or a body added elsewhere can change the owner while the matrix stays the same,
    // so the body lookup has more causes than the shape rebuild.
    if (changed || entry.parent != transform->parent() || entry.bodyGeneration != bodyGeneration)
        ResolveBody(entry);
    if (!changed) return;
    Touch(entry);
    entry.matrix = matrix;
    entry.inputs = inputs;
    entry.shape = MakeWorldShape(inputs, matrix);
    entry.bounds = BoundsOf(entry.shape);
    entry.placed = true;
    grid->Place(slot, entry.bounds);
}

// The box the last step placed, while neither the matrix nor the shape has changed since.
const Bounds* PhysicsWorld::PlacedBounds(const Collider& collider, const glm::mat4& matrix) const {
    // The result points into the collider table and holds only until the table changes;
    // Collider::bounds copies it at once.
    if (collider.world != this || collider.worldSlot < 0) return nullptr;
    const ColliderEntry& entry = colliders[size_t(collider.worldSlot)];
    if (entry.collider != &collider || !entry.placed || std::memcmp(&matrix, &entry.matrix, sizeof matrix) != 0)
        return nullptr;
    ShapeInputs inputs = InputsOf(collider);
    return std::memcmp(&inputs, &entry.inputs, sizeof inputs) == 0 ? &entry.bounds : nullptr;
}

void PhysicsWorld::ResolveBody(ColliderEntry& entry) {
    const int before = entry.bodySlot;
    entry.bodySlot = -1;
    // The walk starts at the collider's own object and stops at the first one with a body, so
    // below two nested bodies the lower one owns the collider.
    for (SceneObject* object = entry.collider->gameObject(); object; object = object->parentObject()) {
        auto found = bodyByObject.find(object);
        if (found == bodyByObject.end()) continue;
        entry.bodySlot = found->second;
        break;
    }
    // Colliders of one body never pair with each other. When the owner changes, old results no
    // longer answer for the new combination, so the overlap must be tested again.
    if (entry.bodySlot != before) Touch(entry);
    entry.parent = entry.transform->parent();
    entry.bodyGeneration = bodyGeneration;
}

// Bodies.

void PhysicsWorld::MoveBodies(float step) {
    for (BodyEntry& body : bodies)
        if (body.body && !body.body->isKinematic) MoveBody(body, step);
}

void PhysicsWorld::MoveBody(BodyEntry& entry, float step) {
    Body& body = *entry.body;
    // Gravity changes the velocity before the motion is taken from it, so this step already moves
    // at the new speed.
    if (body.useGravity) body.velocity.y += gravity * step;
    glm::vec3 motion = body.velocity * step;
    // A NaN or infinite motion leaves the body where it is and never reaches the conversion of the
    // sub-step count to int.
    if (!IsFinite(motion)) return;
    glm::vec3 moved(0);
    // Without solid colliders nothing can stop the body, so it takes the whole motion at once.
    if (entry.solids.empty()) {
        moved = motion;
    } else {
        // Short sub-steps keep a body's middle on its side of any wall, however thin the wall.
        float thinnest = std::numeric_limits<float>::infinity();
        for (int slot : entry.solids) thinnest = std::min(thinnest, colliders[size_t(slot)].shape.Thickness());
        // If the thinnest solid reports 0.5, the safe step is 0.25 and a motion of 1.0 takes 4
        // sub-steps. The minimum avoids division by zero for a flat shape, and the clamp on the
        // count bounds the cost.
        float safeStep = std::max(thinnest * 0.5f, minimumSubstep);
        int substeps = int(std::clamp(std::ceil(glm::length(motion) / safeStep), 1.0f, float(maxSubsteps)));
        glm::vec3 perSubstep = motion / float(substeps);
        for (int i = 0; i < substeps; ++i) {
            // Only cached shapes move inside this loop. The sum of all shifts is kept in moved and
            // written to the transform once at the end.
            ShiftColliders(entry.solids, perSubstep);
            moved += perSubstep;
            // A push out of one wall can lead into another, as in a corner, so contacts are
            // resolved one at a time, deepest first, until none is left or four rounds are used.
            for (int iteration = 0; iteration < maxResolveIterations; ++iteration) {
                glm::vec3 normal(0);
                float depth = 0;
                if (!DeepestContact(entry.solids, normal, depth)) break;
                // The extra skin leaves a small gap, so the same wall is not found touching again.
                // A depth of 0.02 gives a push of 0.0201.
                glm::vec3 push = normal * (depth + contactSkin);
                ShiftColliders(entry.solids, push);
                moved += push;
                // Only the part that points into the wall is removed. With normal (0,0,1), a
                // motion of (1,0,-1) has dot -1 and becomes (1,0,0), a slide; a motion away from
                // the wall has a positive dot and stays as it is.
                perSubstep -= normal * std::min(glm::dot(perSubstep, normal), 0.0f);
                body.velocity -= normal * std::min(glm::dot(body.velocity, normal), 0.0f);
            }
        }
    }
    if (moved == glm::vec3(0)) return;
    Transform* transform = body.transform();
    transform->SetPosition(transform->position() + moved);
}

void PhysicsWorld::ShiftColliders(const std::vector<int>& slots, const glm::vec3& offset) {
    for (int slot : slots) {
        ColliderEntry& entry = colliders[size_t(slot)];
        // The stored matrix is left alone on purpose of the later refresh: it then differs from
        // the moved transform's and the shape is rebuilt. The grid also keeps the old cells, which
        // no mover notices because walls are only colliders without a body.
        Touch(entry);
        entry.shape.Translate(offset);
        entry.bounds.min += offset;
        entry.bounds.max += offset;
    }
}

bool PhysicsWorld::DeepestContact(const std::vector<int>& slots, glm::vec3& normal, float& depth) {
    bool touching = false;
    depth = 0;
    for (int slot : slots) {
        const ColliderEntry& mover = colliders[size_t(slot)];
        candidates.clear();
        grid->Query(mover.bounds, candidates);
        for (int candidate : candidates) {
            const ColliderEntry& wall = colliders[size_t(candidate)];
            // Requiring no body also drops the mover itself and the other colliders of its own
            // body.
            if (!wall.collider || !wall.placed || wall.isTrigger || wall.bodySlot >= 0) continue;
            if (!mover.bounds.Intersects(wall.bounds)) continue;
            auto contact = Penetration(mover.shape, wall.shape);
            // Depth starts at 0, so shapes that merely touch are no contact, and of two equal
            // depths the first found is kept.
            if (!contact || contact->depth <= depth) continue;
            normal = contact->normal;
            depth = contact->depth;
            touching = true;
        }
    }
    return touching;
}

// Trigger pairs.

void PhysicsWorld::FindPairs() {
    found.clear();
    for (const BodyEntry& body : bodies)
        for (int slot : body.colliders) {
            candidates.clear();
            grid->Query(colliders[size_t(slot)].bounds, candidates);
            for (int candidate : candidates) ConsiderPair(slot, candidate);
        }
    // ComparePairs merges sorted lists, and the next search looks pairs up by binary search; both
    // depend on this order.
    std::sort(found.begin(), found.end());
    // All changes stamped so far are covered by this search; only later ones call for a new
    // overlap test.
    pairsFoundAt = changes;
}

// Two colliders that have not changed since the last search overlap as they did then.
bool PhysicsWorld::StillOverlap(const ColliderEntry& a, const ColliderEntry& b) const {
    // The old list can answer only for pairs that would have been recorded then. That is why a
    // change of trigger flag, body or serial also touches the entry, not just a movement.
    if (a.changedAt > pairsFoundAt || b.changedAt > pairsFoundAt) return Overlaps(a.shape, b.shape);
    TriggerPair key;
    key.low = std::min(a.serial, b.serial);
    key.high = std::max(a.serial, b.serial);
    // During the search, pairs still holds the previous step's result; ComparePairs swaps in the
    // new one afterwards.
    return std::binary_search(pairs.begin(), pairs.end(), key);
}

void PhysicsWorld::ConsiderPair(int bodyCollider, int candidate) {
    if (candidate == bodyCollider) return;
    const ColliderEntry& mine = colliders[size_t(bodyCollider)];
    const ColliderEntry& other = colliders[size_t(candidate)];
    if (!other.collider || !other.placed || other.bodySlot == mine.bodySlot) return;
    bool otherHasBody = other.bodySlot >= 0;
    // At least one side must be a trigger, and a solid needs a body to be reported. A body's solid
    // inside a trigger without a body makes a pair; a body's trigger over a plain wall does not.
    if (!other.isTrigger && !(mine.isTrigger && otherHasBody)) return;
    // Two colliders with bodies meet twice in the search, once from each side. Keeping only the
    // search from the lower serial prevents a double entry and double calls.
    if (otherHasBody && other.serial < mine.serial) return;   // the other body's collider finds this pair
    if (!mine.bounds.Intersects(other.bounds) || !StillOverlap(mine, other)) return;
    bool mineFirst = mine.isTrigger && (!other.isTrigger || mine.serial < other.serial);
    TriggerPair pair;
    pair.slots = mineFirst ? std::array{bodyCollider, candidate} : std::array{candidate, bodyCollider};
    pair.serials = mineFirst ? std::array{mine.serial, other.serial} : std::array{other.serial, mine.serial};
    pair.low = std::min(mine.serial, other.serial);
    pair.high = std::max(mine.serial, other.serial);
    found.push_back(pair);
}

void PhysicsWorld::ComparePairs() {
    enters.clear();
    stays.clear();
    exits.clear();
    size_t before = 0, now = 0;
    // Walks both sorted lists together. With (1,4), (2,5) before and (2,5), (3,6) now, the result
    // is exit for (1,4), stay for (2,5) and enter for (3,6).
    while (before < pairs.size() || now < found.size()) {
        bool onlyBefore = now == found.size() || (before < pairs.size() && pairs[before] < found[now]);
        bool onlyNow = !onlyBefore && (before == pairs.size() || found[now] < pairs[before]);
        if (onlyBefore) {
            // A pair whose collider was switched off meanwhile ends without an exit.
            if (IsLive(pairs[before])) exits.push_back(pairs[before]);
            ++before;
        } else if (onlyNow) {
            enters.push_back(found[now++]);
        } else {
            // The new copy is kept, as a changed trigger flag can swap the sides while the serials
            // stay the same.
            stays.push_back(found[now++]);
            ++before;
        }
    }
    pairs.swap(found);
}

bool PhysicsWorld::IsLive(const TriggerPair& pair) const {
    for (int side = 0; side < 2; ++side) {
        size_t slot = size_t(pair.slots[size_t(side)]);
        if (slot >= colliders.size() || colliders[slot].serial != pair.serials[size_t(side)]) return false;
    }
    return true;
}

void PhysicsWorld::Dispatch(const std::vector<TriggerPair>& pairsOfMoment, TriggerMoment moment) {
    for (const TriggerPair& pair : pairsOfMoment) {
        // Side 0 hears first. If its handler ends the pair, the second call finds it dead and
        // tells nobody.
        Tell(moment, pair, 0);
        Tell(moment, pair, 1);
    }
}

void PhysicsWorld::Tell(TriggerMoment moment, const TriggerPair& pair, int receiverSide) {
    if (!IsLive(pair)) return;
    // Used only before the first handler runs, because a handler that adds a collider can make the
    // table move.
    const ColliderEntry& receiverEntry = colliders[size_t(pair.slots[size_t(receiverSide)])];
    Collider* receiver = receiverEntry.collider;
    Collider* other = colliders[size_t(pair.slots[size_t(1 - receiverSide)])].collider;
    SceneObject* own = receiver->gameObject();
    recipients.clear();
    // Pointers are gathered first, so a handler that adds a component does not disturb a walk over
    // the object's own list.
    for (const auto& component : own->components()) recipients.push_back(component.get());
    // The object carrying the body also hears about colliders below it. When the collider sits on
    // that same object, the check avoids calling its components twice.
    if (receiverEntry.bodySlot >= 0)
        if (Body* body = bodies[size_t(receiverEntry.bodySlot)].body; body && body->gameObject() != own)
            for (const auto& component : body->gameObject()->components()) recipients.push_back(component.get());
    // Handlers may switch colliders and objects: each call checks the pair and the component anew.
    for (Component* component : recipients) {
        if (!IsLive(pair)) return;
        if (!component->isActiveAndEnabled() || !component->hasStarted()) continue;
        // A set bit skips the call. The bit lies 3 above the moment's number, so a moment with
        // value 1 tests 1 << 4 = 16.
        if (component->emptyMoments & (1u << (3 + int(moment)))) continue;
        switch (moment) {
        case TriggerMoment::Enter: component->OnTriggerEnter(other); break;
        case TriggerMoment::Stay: component->OnTriggerStay(other); break;
        case TriggerMoment::Exit: component->OnTriggerExit(other); break;
        }
    }
}

// Queries.

bool PhysicsWorld::Accepts(const ColliderEntry& entry, LayerMask layerMask, bool includeTriggers) const {
    if (!entry.collider || !entry.placed) return false;
    if (entry.isTrigger && !includeTriggers) return false;
    // The layer is read from the object on each query, so a change of layer needs no refresh.
    return Physics::InMask(layerMask, entry.collider->gameObject()->layer);
}

void PhysicsWorld::SortBySerial(std::vector<int>& slots) const {
    // Slots are reused and say nothing about age. A collider with serial 9 in slot 0 sorts after
    // one with serial 2 in slot 1.
    std::sort(slots.begin(), slots.end(),
              [this](int a, int b) { return colliders[size_t(a)].serial < colliders[size_t(b)].serial; });
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                                LayerMask layerMask, bool includeTriggers) {
    results.clear();
    // Transforms may have changed since the last step. Each query therefore walks the whole table,
    // which makes many small queries costly in a large scene.
    RefreshColliders();
    WorldShape ball;
    // A segment whose ends coincide, with a radius around it, is a ball. A negative radius counts
    // as 0.
    ball.start = ball.end = center;
    ball.radius = std::max(radius, 0.0f);
    Bounds reach = BoundsOf(ball);
    queryCandidates.clear();
    grid->Query(reach, queryCandidates);
    querySlots.clear();
    for (int slot : queryCandidates) {
        const ColliderEntry& entry = colliders[size_t(slot)];
        // The cheap filters and the box test come before the exact shape test.
        if (!Accepts(entry, layerMask, includeTriggers) || !reach.Intersects(entry.bounds)) continue;
        if (Overlaps(ball, entry.shape)) querySlots.push_back(slot);
    }
    SortBySerial(querySlots);
    for (int slot : querySlots) results.push_back(colliders[size_t(slot)].collider);
    return int(results.size());
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           LayerMask layerMask, bool includeTriggers) {
    float length = glm::length(direction);
    // Written as negated comparisons so that a NaN length or distance is rejected too. An infinite
    // maxDistance passes.
    if (!(length > 1e-9f) || !(maxDistance >= 0) || !IsFinite(origin)) return false;
    glm::vec3 heading = direction / length;
    RefreshColliders();
    // An endless ray gets an endless box, because multiplying a zero component of the heading by
    // infinity would give NaN. The grid clamps such a box to its cell limits, finds it too wide
    // and visits every filed item.
    Bounds reach{glm::vec3(-std::numeric_limits<float>::infinity()), glm::vec3(std::numeric_limits<float>::infinity())};
    if (std::isfinite(maxDistance)) {
        glm::vec3 end = origin + heading * maxDistance;
        reach = {glm::min(origin, end), glm::max(origin, end)};
    }
    queryCandidates.clear();
    grid->Query(reach, queryCandidates);
    SortBySerial(queryCandidates);   // equal distances go to the collider that came first
    bool any = false;
    float nearest = maxDistance;
    for (int slot : queryCandidates) {
        const ColliderEntry& entry = colliders[size_t(slot)];
        if (!Accepts(entry, layerMask, includeTriggers) || !reach.Intersects(entry.bounds)) continue;
        // The nearest hit so far becomes the length limit for the next cast.
        auto cast = CastRay(origin, heading, nearest, entry.shape);
        // The first hit may lie exactly at maxDistance; later ones must be strictly nearer. Of two
        // hits at distance 5, the one with the lower serial stays.
        if (!cast || (any && cast->distance >= nearest)) continue;
        nearest = cast->distance;
        // Written only for an accepted hit, so on a miss the caller's hit keeps its old contents.
        hit = {entry.collider, origin + heading * cast->distance, cast->normal, cast->distance};
        any = true;
    }
    return any;
}

}  // namespace engine
