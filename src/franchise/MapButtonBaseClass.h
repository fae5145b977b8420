// MapButtonBaseClass: one franchise's menu on the map: its idle-revenue figures (capacity/banked,
// workers, income per minute, progress) and its buttons: enter, collect twice (2X), +10 income and
// unlock early, the last three paid with rewarded advertisements (advertisement only, no tickets).
// The menu finds its franchise's timer, which lives across scene loads, by the franchise's build index.
//
// Saved keys: tenPlusKey (+10 income per minute, raised here), previousScene (written 1 when the
// franchise is unlocked early: the franchise before it counts as completed).
#pragma once
#include <string>

#include "platform/events/Subscriptions.h"
#include "platform/scene/Component.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine
class MapAreas;
class TimerBaseClass;

class MapButtonBaseClass : public engine::Component {
public:
    void InitData();
    std::string GetLocalizedTextMinute() const;

    virtual void OnTenPlusButton();
    virtual void On2XButton();
    virtual void OnEnterButton();
    virtual void OnUnlockNextFrienchise();
    virtual void CheckTutorial() {}

    // Reward handlers.
    void OnTenPlusButtonAdWatchedCallBack();
    void On2XButtonAdWatchedCallBack();
    void OnUnlockNextFrienchiseAdWatchedCallBack();

    // Open when the franchise before it is completed (the first franchise always is).
    bool IsReachable() const;
    TimerBaseClass* timer() const;

    static constexpr const char* AdNameTenPlus = "AdNameTenPlus";
    static constexpr const char* AdNameUnlockFrienchiseButton = "UnlockFrienchiseButton";
    static constexpr const char* AdNameDoubleMoneyButton = "AdNameDoubleMoneyButton";
    static constexpr int tenPlusStep = 10;

    // Set in the scene.
    MapAreas* mapArea = nullptr;
    engine::SceneObject* menuUnlockedPanel = nullptr;
    engine::SceneObject* menuLockedPanel = nullptr;
    TimerBaseClass* timerBaseClass = nullptr;   // found at activation when the scene names none
    int sceneNumberToLoad = 0;
    engine::Text* capacityOfMoney = nullptr;
    engine::Text* workerAmount = nullptr;
    engine::Text* passiveIncome = nullptr;
    engine::Slider* processSlider = nullptr;
    engine::Text* sliderText = nullptr;
    std::string previousScene;
    std::string tenPlusKey;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void ShowPanels();
    static void LoadFranchise(int buildIndex);
    engine::Subscriptions subscriptions;
};
