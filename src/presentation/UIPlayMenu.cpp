#include "presentation/UIPlayMenu.h"

#include "core/EventManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"

using engine::Ease;
using engine::Tweens;

namespace {
constexpr float hintSeconds = 0.2f;
constexpr float slideSeconds = 1;

void SlideTo(engine::SceneObject* object, engine::Transform* place) {
    if (object && place) Tweens::Move(object->transform(), place->position(), slideSeconds).SetEase(Ease::InFlash);
}
}  // namespace

void UIPlayMenu::OnActivate() {
    EventManager* hub = EventManager::Instance();
    if (!hub) return;
    hub->LevelCompleted.Subscribe(this, &UIPlayMenu::CompletedUI);
    hub->LevelFailed.Subscribe(this, &UIPlayMenu::FailedUI);
    hub->OnPrepareLevel.Subscribe(this, &UIPlayMenu::PrepareLevel);
    hub->OnTapToPlay.Subscribe(this, &UIPlayMenu::TapToPlay);
    hub->OnLevelProgressValueChanged.Subscribe(this, &UIPlayMenu::OnLevelProgressValueChanged);
    hub->OnMiniGame.Subscribe(this, &UIPlayMenu::MiniGame);
}

void UIPlayMenu::OnDeactivate() {
    EventManager* hub = EventManager::Instance();
    if (!hub) return;
    hub->LevelCompleted.Unsubscribe(this, &UIPlayMenu::CompletedUI);
    hub->LevelFailed.Unsubscribe(this, &UIPlayMenu::FailedUI);
    hub->OnPrepareLevel.Unsubscribe(this, &UIPlayMenu::PrepareLevel);
    hub->OnTapToPlay.Unsubscribe(this, &UIPlayMenu::TapToPlay);
    hub->OnLevelProgressValueChanged.Unsubscribe(this, &UIPlayMenu::OnLevelProgressValueChanged);
    hub->OnMiniGame.Unsubscribe(this, &UIPlayMenu::MiniGame);
}

void UIPlayMenu::CompletedUI() {
    if (miniGameTapTap) Tweens::Scale(miniGameTapTap->transform(), 0.0f, hintSeconds).SetEase(Ease::OutExpo);
    SlideTo(progressBarObject, ProgressStartPos);
    ShrinkBale();
    if (CompletedPanel) CompletedPanel->SetActive(true);
}

void UIPlayMenu::FailedUI() {
    SlideTo(progressBarObject, ProgressStartPos);
    SlideTo(coinObject, CoinStartPos);
    ShrinkBale();
}

void UIPlayMenu::OnLevelProgressValueChanged(float fMin, float fMax, float fVal) {
    if (!sliderLevelProgress) return;
    sliderLevelProgress->SetRange(fMin, fMax);
    sliderLevelProgress->SetValue(fVal);
}

void UIPlayMenu::ShrinkBale() {
    if (sliderBaleProgress) Tweens::Scale(sliderBaleProgress->transform(), 0.0f, slideSeconds).SetEase(Ease::InOutQuad);
}
