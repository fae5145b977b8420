// ChairManager: one chair of a table. Its state tells workers and customers whether it is free,
// dirty, or taken; cleaning puts its model back where it stood.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/events/Event.h"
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
    void CleanTable();
    void GiveBottles(const std::vector<Bottle*>& bottles);
    void RegisterBottle(Bottle* bottle);
    void DirtyTable();
    void AllBottlesDone();
    void ColReset();
    void PushAskew();   // the dirty look: the model turned and nudged a little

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

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;

private:
    engine::Routine SubscribeToTable();
    engine::Routine ColliderReset();
    TableManager* subscribedTable = nullptr;
};
