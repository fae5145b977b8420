// UIMainMenu: the main menu screen; it listens to the level flow and its buttons do nothing.
#pragma once
#include "platform/events/Subscriptions.h"
#include "platform/scene/Component.h"

class UIMainMenu : public engine::Component {
public:
    void SettingButon() {}
    void ShopButon() {}

    void CompletedUI() {}
    void FailedUI() {}
    void PrepareLevel() {}
    void TapToPlay() {}

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    engine::Subscriptions subscriptions;
};
