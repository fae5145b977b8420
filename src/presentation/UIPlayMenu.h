// UIPlayMenu: the play screen's level-flow reactions. On completion the tap-to-play hint shrinks
// away, the progress bar slides to its resting place and the completed panel opens; on failure the
// bar and the coin counter slide back. A level-progress change moves the level slider when there
// is one.
#pragma once
#include "platform/events/Subscriptions.h"
#include "platform/scene/Component.h"

namespace engine {
class Image;
class Slider;
class Transform;
}  // namespace engine

class UIPlayMenu : public engine::Component {
public:
    void CompletedUI();
    void FailedUI();
    void PrepareLevel() {}
    void TapToPlay() {}
    void MiniGame() {}
    void OnLevelProgressValueChanged(float fMin, float fMax, float fVal);

    // Set in the scene.
    engine::Transform* ProgressBarGoTransform = nullptr;
    engine::Transform* ProgressStartPos = nullptr;
    engine::Transform* CoinGoTransform = nullptr;
    engine::Transform* CoinStartPos = nullptr;
    engine::SceneObject* miniGameTapTap = nullptr;
    engine::SceneObject* progressBarObject = nullptr;
    engine::SceneObject* coinObject = nullptr;
    engine::SceneObject* CompletedPanel = nullptr;
    engine::Slider* sliderLevelProgress = nullptr;   // may be empty
    engine::Slider* sliderTapTap = nullptr;
    engine::Slider* sliderBaleProgress = nullptr;
    engine::Image* fill = nullptr;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void ShrinkBale();
    engine::Subscriptions subscriptions;
};
