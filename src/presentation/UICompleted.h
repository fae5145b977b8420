// UICompleted: the level-completed panel with its claim and next-level buttons. Its animation runs
// while it is shown; claiming freezes it, and the next-level button prepares the level again.
#pragma once
#include "platform/events/Subscriptions.h"
#include "platform/scene/SceneSingleton.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class UICompleted : public engine::SceneSingleton<UICompleted> {
public:
    void GetClaim();        // button
    void NextLevel();       // button
    void ClaimRewarded();   // button; nothing is offered for it

    void CompletedUI() {}
    void FailedUI() {}
    void PrepareLevel() {}
    void TapToPlay() {}

    // Set in the scene.
    engine::Transform* coinImageGoPose = nullptr;
    engine::SceneObject* UIClaim = nullptr;
    engine::SceneObject* UIThanks = nullptr;
    engine::Animator* originAnim = nullptr;
    engine::Animator* coinAnim = nullptr;

    bool multiplierOpen = false;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void ShowParts(bool shown);
    engine::Subscriptions subscriptions;
};
