// ChairManager: one chair of a table. Its state tells workers and customers whether it is free,
// dirty, or taken; cleaning puts its model back where it stood. A guest who eats in takes the chair
// (walking to it, then eating with its items on the table at TablePos) and leaves its place dirty.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/events/Subscriptions.h"
#include "platform/scene/Component.h"

namespace engine {
class CapsuleCollider;
}

class Bottle;
class TableManager;

class ChairManager : public engine::Component {
public:
    enum class ChairState { Empty = 0, Dirty = 1, CustomerWaiting = 2, CustomerEating = 3, WalkingProcess = 4 };

    static constexpr float cleanDuration = 1;

    bool isAvailable() const { return chairState == ChairState::Empty; }
    bool isWaitingForFood() const { return chairState == ChairState::CustomerWaiting; }
    bool isDirty() const { return chairState == ChairState::Dirty; }
    bool NeedsCleaning() const;   // dirty, on a table that is dirty: a guest's place waits for the table's last guest
    void CleanTable();
    void GiveBottles(const std::vector<Bottle*>& bottles);
    void RegisterBottle(Bottle* bottle);
    void DirtyTable();
    void AllBottlesDone();
    void ColReset();
    void PushAskew();   // the dirty look: the model turned and nudged a little

    // Guests. A chair holds one guest from the moment it is taken until the guest leaves.
    bool IsOpenSeat() const;                                   // free, on a table that is open and clean
    bool Take(engine::SceneObject* who);                       // false: not an open seat any more
    bool IsHeldBy(const engine::SceneObject* who) const { return guest && guest == who; }
    void Seat(std::vector<engine::SceneObject*>& items);       // the guest sits: its items move onto the table
    bool EatOne();                                             // false: nothing was left to eat
    void GuestLeft();                                          // its place is dirty; the last guest's table turns dirty
    void Release(const engine::SceneObject* who);              // a guest gone before eating: free again
    int MealLeft() const { return int(meal.size()); }

    // Fields; the scene sets TablePos and ChairModel, the table sets currentTableManager.
    TableManager* currentTableManager = nullptr;
    engine::Transform* TablePos = nullptr;
    Bottle* currentBottle = nullptr;
    bool isFoodReady = false;
    glm::vec3 startRot{0};
    glm::vec3 startPos{0};
    engine::CapsuleCollider* _collider = nullptr;
    engine::Event<> OnBottlesDone;
    engine::SceneObject* ChairModel = nullptr;
    ChairState chairState = ChairState::Empty;
    engine::SceneObject* guest = nullptr;        // walking to the chair or sitting on it
    std::vector<engine::SceneObject*> meal;      // the guest's items on the table, bottom first
    int eaten = 0;                               // items the guest has eaten here

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;

private:
    engine::Routine SubscribeToTable();
    void ClearMeal();
    engine::Routine ColliderReset();
    engine::Subscriptions tableSubscription;
};
