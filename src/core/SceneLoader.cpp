/*
 * Runs the loading screen as two routines: PreloadAndPlayVideo shows the clip and waits it out,
 * then LoadAsynchronously loads the scene and moves the bar. LoadScene starts the chain at once,
 * or leaves loadRequested set for OnActivate when the loader is not yet active. Scene references
 * are tested before use; without a video player the load begins straight away.
 */
#include "core/SceneLoader.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/Initializer.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"

namespace {

const glm::vec4 opaqueWhite{1, 1, 1, 1};

}  // namespace

void SceneLoader::OnCreate() {
    if (videoImage) videoImage->SetEnabled(false);
}

void SceneLoader::OnActivate() {
    if (!loadRequested) return;
    // Cleared first, so a later activation does not start the clip and the load again.
    loadRequested = false;
    StartRoutine(PreloadAndPlayVideo());
}

// The loader may be asked before it is alive (the initializer can come first in the scene); it
// then starts once it is.
void SceneLoader::LoadScene() {
    if (!isActiveAndEnabled()) {
        loadRequested = true;
        return;
    }
    StartRoutine(PreloadAndPlayVideo());
}

void SceneLoader::FixBackgroundColor(engine::VideoPlayer*) {
    if (panelClr) panelClr->color = opaqueWhite;
}

int SceneLoader::FranchiseToLoad(int savedIndex) {
    // A saved 0, or an index with no scene, becomes 1; a saved 3 stays 3 if that scene exists.
    if (savedIndex >= firstFranchise && engine::SceneManager::Instance().HasScene(savedIndex)) return savedIndex;
    return firstFranchise;
}

engine::Routine SceneLoader::PreloadAndPlayVideo() {
    if (videoPlayer) {
        videoPlayer->Prepare();
        // Subscribed before Play, so the start of the clip is not missed.
        videoPlayer->started.Subscribe(this, &SceneLoader::FixBackgroundColor);
        while (!videoPlayer->isPrepared()) co_await engine::NextFrame();
        if (videoImage) videoImage->SetEnabled(true);
        if (panelClr) panelClr->color = opaqueWhite;
        videoPlayer->Play();
        co_await engine::Seconds(float(videoPlayer->clipLength) + afterClipSeconds);
    }
    StartRoutine(LoadAsynchronously(FranchiseToLoad(engine::Prefs::GetInt("LastSceneIndex", firstFranchise))));
}

engine::Routine SceneLoader::LoadAsynchronously(int sceneIndex) {
    if (panelLoadScreen) panelLoadScreen->SetActive(false);
    std::shared_ptr<engine::AsyncLoad> load = engine::SceneManager::Instance().LoadSceneAsync(sceneIndex);
    // The callback captures nothing, so it does not need this loader to exist when the load
    // completes.
    load->completed.push_back([] {
        if (auto* initializer = Initializer::Instance()) initializer->SendEvent("pass_menu_completed", Initializer::menuCompletedStep);
    });
    while (!load->isDone) {
        if (load->failed) {
            // A broken saved franchise falls back to the first one; a broken first one ends here.
            if (sceneIndex == firstFranchise) {
                spdlog::error("scene loader: scene {} could not be loaded", sceneIndex);
                co_return;
            }
            spdlog::warn("scene loader: scene {} could not be loaded; loading scene {}", sceneIndex, firstFranchise);
            // The retry runs with the first franchise, so a second failure ends in the branch
            // above and the fallback cannot loop.
            StartRoutine(LoadAsynchronously(firstFranchise));
            co_return;
        }
        // Progress 0.45 fills half the bar and 0.9 all of it; the clamp holds anything higher at
        // 1.
        if (LoadSlider) LoadSlider->SetValue(std::clamp(load->progress / progressAtFullBar, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
}
