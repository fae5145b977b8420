// PhysicsWorld: the engine system that moves bodies and reports trigger pairs. Installed by
// InstallSystems; components reach it through their colliders and bodies, game code through Physics.
//
// A physics step:
//   1. bring the collider table in line with the transforms; a collider is re-filed in the grid
//      only when it moved, changed shape or was switched on;
//   2. move every non-kinematic body by velocity * step, sliding along solid colliders of objects
//      without a body (penetration is resolved along the contact normal, the tangential part of
//      the motion stays, the part of the velocity that pushes into the wall is removed);
//   3. find the trigger pairs and tell both sides: OnTriggerEnter on the step a pair starts,
//      OnTriggerStay on every later step it lasts, OnTriggerExit on the step its colliders separate.
//
// A trigger pair exists while an enabled trigger collider on an active object overlaps a collider
// attached to a body (the body on the collider's object or an ancestor), other than the trigger's
// own body. Each side's collider is handed to the other side: every active component of the
// collider's object, and of its body's object when that is an ancestor, is told. Disabling a
// collider or its body, deactivating or destroying its object drops its pairs without an exit; once
// enabled again the pair starts afresh with an Enter at the next step. Handlers may switch colliders
// and objects or move things: a pair dropped during the dispatch gets no further calls, and a
// component switched off during the dispatch is not called.
//
// Index: system hooks | queries | called by colliders and bodies | state
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/Runtime.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Physics.h"

namespace engine {

class Body;
class BroadPhase;
class Collider;
struct BodyEntry;
struct ColliderEntry;
struct TriggerPair;

enum class TriggerMoment { Enter, Stay, Exit };

class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // System hooks.
    void PhysicsStep(float step) override;
    void OnObjectDestroyed(SceneObject* object) override;

    // Queries (Physics forwards here).
    int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results, LayerMask layerMask,
                      bool includeTriggers);
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 LayerMask layerMask, bool includeTriggers);
    int colliderCount() const;   // colliders in the world now
    int pairCount() const;       // trigger pairs of the last step that still stand

    static constexpr float gravity = -9.81f;

private:
    friend class Collider;
    friend class Body;

    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void AddBody(Body* body);
    void RemoveBody(Body* body);

    void RefreshColliders();
    void RefreshCollider(int slot);
    void ResolveBody(ColliderEntry& entry);
    const Bounds* PlacedBounds(const Collider& collider, const glm::mat4& matrix) const;
    void MoveBodies(float step);
    void MoveBody(BodyEntry& body, float step);
    void ShiftColliders(const std::vector<int>& slots, const glm::vec3& offset);
    bool DeepestContact(const std::vector<int>& slots, glm::vec3& normal, float& depth);
    void FindPairs();
    void ConsiderPair(int bodyCollider, int candidate);
    bool StillOverlap(const ColliderEntry& a, const ColliderEntry& b) const;
    void Touch(ColliderEntry& entry);
    void ComparePairs();
    void Dispatch(const std::vector<TriggerPair>& pairsOfMoment, TriggerMoment moment);
    void Tell(TriggerMoment moment, const TriggerPair& pair, int receiverSide);
    bool IsLive(const TriggerPair& pair) const;
    void DropPairsOf(ColliderEntry& entry);
    bool Accepts(const ColliderEntry& entry, LayerMask layerMask, bool includeTriggers) const;
    void SortBySerial(std::vector<int>& slots) const;

    std::vector<ColliderEntry> colliders;   // by slot; free slots have no collider
    std::vector<int> freeColliderSlots;
    std::vector<BodyEntry> bodies;          // by slot
    std::vector<int> freeBodySlots;
    std::unordered_map<const SceneObject*, int> bodyByObject;
    std::unique_ptr<BroadPhase> grid;
    uint64_t nextSerial = 1;
    uint64_t bodyGeneration = 1;   // bumped whenever a body comes or goes
    uint64_t changes = 0;          // counts changes to collider entries
    uint64_t pairsFoundAt = 0;     // the change count when the last step's pairs were found

    // Reused every step so that a steady world allocates nothing.
    std::vector<TriggerPair> pairs;   // sorted by key; the pairs of the last step
    std::vector<TriggerPair> found;
    std::vector<TriggerPair> enters, stays, exits;
    std::vector<int> candidates;
    std::vector<int> queryCandidates;
    std::vector<int> querySlots;
    std::vector<Component*> recipients;
};

}  // namespace engine
