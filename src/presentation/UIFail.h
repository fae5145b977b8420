// UIFail: the level-failed panel; its face drops in with a slow punch when the panel is shown.
#pragma once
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

    // Set in the scene.
    engine::SceneObject* emoji = nullptr;
    engine::Text* levelFailText = nullptr;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
};
