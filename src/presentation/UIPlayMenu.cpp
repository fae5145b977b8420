/*
 * Turns hub events into tweens on the play screen. Activation registers the shared level-flow
 * handlers plus level progress and the mini game, and deactivation clears them together.
 * Completion and failure share SlideTo and ShrinkBale, but only failure moves the coin counter.
 */
#include "presentation/UIPlayMenu.h"

#include "core/EventManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"
#include "presentation/LevelFlow.h"

using engine::Ease;
using engine::Tweens;

namespace {
constexpr float hintSeconds = 0.2f;
constexpr float slideSeconds = 1;

void SlideTo(engine::SceneObject* object, engine::Transform* place) {
    // If either pointer is unset, the object stays where it is.
    if (object && place) Tweens::Move(object->transform(), place->position(), slideSeconds).SetEase(Ease::InFlash);
}
}  // namespace

void UIPlayMenu::OnActivate() {
    EventManager* hub = EventManager::Instance();
    if (!hub) return;
    FollowLevelFlow(subscriptions, *hub, this);
    subscriptions.Add(hub->OnLevelProgressValueChanged, this, &UIPlayMenu::OnLevelProgressValueChanged);
    subscriptions.Add(hub->OnMiniGame, this, &UIPlayMenu::MiniGame);
}

void UIPlayMenu::OnDeactivate() { subscriptions.Clear(); }

void UIPlayMenu::CompletedUI() {
    if (miniGameTapTap) Tweens::Scale(miniGameTapTap->transform(), 0.0f, hintSeconds).SetEase(Ease::OutExpo);
    SlideTo(progressBarObject, ProgressStartPos);
    ShrinkBale();
    // Opens at once, without waiting: the hint still needs 0.2 seconds and the slides a full
    // second.
    if (CompletedPanel) CompletedPanel->SetActive(true);
}

void UIPlayMenu::FailedUI() {
    SlideTo(progressBarObject, ProgressStartPos);
    SlideTo(coinObject, CoinStartPos);
    ShrinkBale();
}

void UIPlayMenu::OnLevelProgressValueChanged(float fMin, float fMax, float fVal) {
    if (!sliderLevelProgress) return;
    // The range goes first, so the new value is set against the new limits rather than the
    // previous ones.
    sliderLevelProgress->SetRange(fMin, fMax);
    sliderLevelProgress->SetValue(fVal);
}

void UIPlayMenu::ShrinkBale() {
    if (sliderBaleProgress) Tweens::Scale(sliderBaleProgress->transform(), 0.0f, slideSeconds).SetEase(Ease::InOutQuad);
}
