// UIManager: the general interface manager; it listens to completion and preparation, and its
// shop buttons do nothing.
#pragma once
#include "platform/events/Subscriptions.h"
#include "platform/scene/SceneSingleton.h"

class UIManager : public engine::SceneSingleton<UIManager> {
public:
    void CloseShop() {}
    void NoThanks() {}
    void GetNewCarRewarded() {}

    void Completed() {}
    void PrepareLevel() {}

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    engine::Subscriptions subscriptions;
};
