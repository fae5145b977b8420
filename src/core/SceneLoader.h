// SceneLoader: the loading screen. Plays the intro clip, then loads the franchise saved under
// "LastSceneIndex" (the first franchise when that is not a franchise scene) while the bar shows the
// load's progress.
#pragma once
#include "platform/scene/SceneSingleton.h"

namespace engine {
class RawImage;
class Slider;
class VideoPlayer;
}  // namespace engine

class SceneLoader : public engine::SceneSingleton<SceneLoader> {
public:
    void LoadScene();   // for binding to a control: starts PreloadAndPlayVideo
    void FixBackgroundColor(engine::VideoPlayer* source);
    engine::Routine PreloadAndPlayVideo();
    engine::Routine LoadAsynchronously(int sceneIndex);

    // The build index to load for a saved value: itself when it names a franchise scene, else 1.
    static int FranchiseToLoad(int savedIndex);

    static constexpr int firstFranchise = 1;
    static constexpr float afterClipSeconds = 1;
    static constexpr float progressAtFullBar = 0.9f;

    // Set in the scene.
    engine::RawImage* panelClr = nullptr;
    engine::Slider* LoadSlider = nullptr;
    engine::SceneObject* panelLoadScreen = nullptr;
    engine::VideoPlayer* videoPlayer = nullptr;
    engine::RawImage* videoImage = nullptr;

protected:
    void OnCreate() override;
    void OnActivate() override;

private:
    bool loadRequested = false;
};
