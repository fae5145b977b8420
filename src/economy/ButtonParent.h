// ButtonParent: owns the worker office and player upgrade panels, shown while the player stands in
// their areas, and starts the upgrade buttons: at scene start it copies the keys, then 0.1 s later
// re-announces every saved level and draws every label.
#pragma once
#include <vector>

#include "platform/events/Subscriptions.h"
#include "platform/scene/Component.h"

class ButtonBaseClass;

class ButtonParent : public engine::Component {
public:
    void OnPlayerCollidesHR();
    void OnPlayerLeavesHR();
    void OnPlayerCollidesPlayerUpgrade();
    void OnPlayerLeavesPlayerUpgrade();

    // Fields the scene sets.
    std::vector<ButtonBaseClass*> buttons;
    engine::SceneObject* hrUI = nullptr;
    engine::SceneObject* playerUpgradeUI = nullptr;

protected:
    void OnActivate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Routine StartButtons();
    engine::Subscriptions subscriptions;
};
