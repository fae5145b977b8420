// BlutosTimer: the second franchise's timer. Besides the bank it places a first-visit pile of money
// at the franchise's entrance on every entry until the player has walked onto one.
//
// Saved key read: "SecondFrienchiesFirstMoneys" (written by the pile's tutorial money object).
#pragma once
#include "franchise/TimerBaseClass.h"
#include "platform/data/Prefab.h"

namespace engine {
class Transform;
}

class BlutosTimer : public TimerBaseClass {
public:
    static BlutosTimer* Instance;

    void GiveRevenue() override;
    engine::SceneObject* LastPile() const;   // the pile placed by the latest entry, if it still exists

    static constexpr const char* firstMoneysKey = "SecondFrienchiesFirstMoneys";
    static constexpr int firstVisitMoney = 800;
    static constexpr float firstVisitDelay = 0.2f;

    // Set in the scene.
    engine::Transform* enterPoint = nullptr;
    engine::PrefabRef moneyAreaManager;

protected:
    bool IsServing() const override { return Instance == this; }
    void OnCreate() override;
    void OnDestroy() override;

private:
    void PlaceFirstVisitPile();
    engine::Routine FillPileLater(int pileId);
    int lastPileId = 0;
};
