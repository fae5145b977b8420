// LevelSpawner: starts play in a franchise scene by raising OnPrepareLevel before its first frame,
// once every component has subscribed.
#pragma once
#include "platform/events/Subscriptions.h"
#include "platform/scene/Component.h"

class LevelSpawner : public engine::Component {
public:
    void PrepareLevel() {}
    void MiniGame() {}
    void Completed() {}

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;

private:
    engine::Subscriptions subscriptions;
};
