// UIFail: the level-failed panel; its face drops in with a slow punch when the panel is shown, and its
// button starts the level again.
#pragma once
#include "platform/events/Subscriptions.h"
#include "platform/scene/Component.h"

namespace engine {
class Text;
}

class UIFail : public engine::Component {
public:
    void CompletedUI() {}
    void FailedUI() {}
    void PrepareLevel() {}
    void TapToPlay() {}
    void Retry();   // button: the panel closes and the level is prepared again

    // Set in the scene.
    engine::SceneObject* emoji = nullptr;
    engine::Text* levelFailText = nullptr;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    engine::Subscriptions subscriptions;
};
