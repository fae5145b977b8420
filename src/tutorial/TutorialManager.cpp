/*
 * Shows the listed steps strictly in order, with currentTutorialIndex as the shared position.
 * Outside callers, the timed step, the catch-up and the debug key all go through StartTutorial,
 * whose delayed call to ShowTutorial is what moves the index on and saves it. The list has to be
 * filled before OnStart, which limits the saved index to it and brings back a pending arrow and
 * hint. OnFrame then runs the timers and the catch-up.
 */
#include "tutorial/TutorialManager.h"

#include <algorithm>

#include "analytics/AnalyticsFTUE.h"
#include "core/EventManager.h"
#include "monetization/MonetizationManager.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/Services.h"
#include "platform/services/ServicesSystem.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialCatchUp.h"
#include "tutorial/TutorialText.h"

using engine::Prefs;

namespace {

// HasCurrent is asked first, so Current is not called without a runtime. When this is false,
// analytics and localisation are skipped and the step still shows.
bool HasServices() { return engine::Runtime::HasCurrent() && engine::Runtime::Current().Get<engine::ServicesSystem>(); }

}  // namespace

// Requests

void TutorialManager::StartTutorial(int index) {
    // Range and order are judged after the delay, not here. Two requests for the same step within
    // 0.1 s therefore show it once: the second finds the index already moved.
    if (tutorials.empty()) return;
    // Real time, so a paused game still moves on; bound to the manager, a request dies with the scene.
    engine::Tweens::DelayedCall(*this, requestDelay, [this, index] { ShowTutorial(index); }, true);
}

void TutorialManager::ShowTutorial(int index) {
    // With currentTutorialIndex at 3 only 4 passes; a repeated 3 or an early 5 is dropped, not
    // queued.
    if (!InList(index) || index != currentTutorialIndex + 1) return;
    currentTutorialIndex = index;
    // Saved before the arrow is collected, so a restart goes on after this step; the reminder is
    // what brings its uncollected arrow back.
    Prefs::SetInt(ProgressKey(), currentTutorialIndex);
    LogStep(index);
    const Tutorial& step = tutorials[size_t(index)];
    SetArrowCollider(step.isTutorialColliderEnabled);
    PresentStep(step);
    // Replaces whatever the step before had left, so an old countdown cannot hide the new hint; 0
    // switches the countdown off.
    hintTimeLeft = step.hideAfter;
    if (step.tutorialTransform && !step.tutorialTransform->gameObject()->activeSelf())
        step.tutorialTransform->gameObject()->SetActive(true);
    // Both must match: step 14 of a scene with another build index does not set the end mark.
    if (index == firstFranchiseLastStep && BuildIndex() == firstFranchiseBuildIndex) EndTutorial();
}

void TutorialManager::LogStep(int index) const {
    const bool isLast = index == int(tutorials.size()) - 1;
    AnalyticsFTUE record(1, analyticsTutorialName, index, tutorials[size_t(index)].tutorialText, isLast, 1);
    if (!HasServices()) return;
    engine::Services::Analytics().LogEvent(analyticsEventName, record.Convert());
}

// isCamDynamic wins when isOnlyText is set too. A text-only step writes no reminder and moves no
// arrow, so an arrow still pending from an earlier step stays pending.
void TutorialManager::PresentStep(const Tutorial& step) {
    engine::Transform* target = step.tutorialTransform;
    if (step.isCamDynamic) {
        SetReminder(target, step.tutorialText);
        TutorialCamController(target, step.tutorialText);
    } else if (step.isOnlyText) {
        TutorialTextController(step.tutorialText);
    } else {
        SetReminder(target, step.tutorialText);
        TutorialArrowController(target, step.tutorialText);
    }
}

void TutorialManager::EndTutorial() {
    Prefs::SetInt(tutorialEndKey, 1);
    if (auto* offers = MonetizationManager::Instance()) offers->GetMonetizationObjectFirstTime();
}

// Reminder

void TutorialManager::SetReminder(engine::Transform* tr, const std::string& text) {
    // A null target leaves an earlier reminder as it was. The keys are written as a set, because
    // RestoreReminder tests arrowPosXKey alone and then reads all three coordinates.
    if (!tr) return;
    const glm::vec3 position = tr->position();
    Prefs::SetFloat(arrowPosXKey, position.x);
    Prefs::SetFloat(arrowPosYKey, position.y);
    Prefs::SetFloat(arrowPosZKey, position.z);
    Prefs::SetString(reminderTextKey, text);
}

void TutorialManager::ResetReminder() {
    Prefs::DeleteKey(arrowPosXKey);
    Prefs::DeleteKey(arrowPosYKey);
    Prefs::DeleteKey(arrowPosZKey);
    Prefs::DeleteKey(reminderTextKey);
}

// Presenting

void TutorialManager::TutorialCamController(engine::Transform* arrowPos, const std::string& message) {
    // The hint does not depend on the target: with a null one the words still show, without arrow
    // or camera pan.
    ShowHint();
    PlaceArrow(arrowPos);
    if (arrowPos)
        if (auto* hub = EventManager::Instance()) hub->OnTutorialCall(arrowPos);
}

void TutorialManager::TutorialArrowController(engine::Transform* arrowPosition, const std::string& message) {
    PlaceArrow(arrowPosition);
    ShowHint();
}

void TutorialManager::TutorialTextController(const std::string& message) { ShowHint(); }

void TutorialManager::DisableText() {
    if (tutorialText) Show(tutorialText->gameObject(), false);
}

std::string TutorialManager::HintKey() const {
    // Build index 1 and step 4 give "Tutorial.1.4". Moving a step within the list therefore
    // changes which table entry it shows.
    return std::string(tutorialLocalizationKey) + "." + std::to_string(BuildIndex()) + "." + std::to_string(currentTutorialIndex);
}

void TutorialManager::ShowHint() {
    // The arrow's panel hides with a collected arrow; the next hint brings it back.
    if (tutorialArrow && tutorialArrow->textPanel) Show(tutorialArrow->textPanel->gameObject(), true);
    if (!tutorialText) return;
    Show(tutorialText->gameObject(), true);
    LocalizateText();
}

void TutorialManager::LocalizateText() {
    // Works from the current index, so a language change rewrites the hint of the last step shown.
    // Before the first step the index is -1 and the label is left alone.
    if (tutorialText && InList(currentTutorialIndex) && HasServices()) tutorialText->text = engine::Localization::Get(HintKey());
}

void TutorialManager::OnLanguageChanged(const std::string&) { LocalizateText(); }

void TutorialManager::PlaceArrow(engine::Transform* target) {
    if (!tutorialArrow || !target) return;
    tutorialArrow->transform()->SetPosition(target->position());
    Show(tutorialArrow->gameObject(), true);
}

void TutorialManager::SetArrowCollider(bool isEnabled) {
    if (tutorialArrow) tutorialArrow->ToggleCollider(isEnabled);
}

// Set-up

void TutorialManager::OnStart() {
    // A saved index below the start would make every step unreachable; one beyond the last step is
    // a finished tutorial (kept at the last step, so the next index never overflows).
    currentTutorialIndex = std::clamp(Prefs::GetInt(ProgressKey(), -1), -1, std::max(int(tutorials.size()) - 1, -1));
    // Has to follow the clamp above, since it picks targets and the hint by the restored index.
    LoadTutorial();
    if (languageSubscription.empty() && HasServices())
        languageSubscription.Add(engine::Localization::Table().languageChanged, this, &TutorialManager::OnLanguageChanged);
}

void TutorialManager::LoadTutorial() {
    if (tutorials.empty()) return;
    RestoreReminder();
    for (size_t i = 0; i < tutorials.size(); ++i) {
        const Tutorial& step = tutorials[i];
        if (step.isLoadable && int(i) == currentTutorialIndex && step.tutorialTransform)
            Show(step.tutorialTransform->gameObject(), true);
    }
    // The collider's state is not saved, so the flag of the restored step is applied again.
    if (currentTutorialIndex >= 1 && InList(currentTutorialIndex))
        SetArrowCollider(tutorials[size_t(currentTutorialIndex)].isTutorialColliderEnabled);
    // A saved index of 12 or more shows this target whether or not it is loadable; InList covers
    // lists with fewer than 13 steps.
    if (currentTutorialIndex >= restoredTargetStep && InList(restoredTargetStep)) {
        if (engine::Transform* target = tutorials[size_t(restoredTargetStep)].tutorialTransform) Show(target->gameObject(), true);
    }
}

// A pending arrow comes back where it was, with the hint of the saved step.
void TutorialManager::RestoreReminder() {
    if (!Prefs::HasKey(arrowPosXKey)) return;
    const glm::vec3 saved{Prefs::GetFloat(arrowPosXKey), Prefs::GetFloat(arrowPosYKey), Prefs::GetFloat(arrowPosZKey)};
    if (tutorialArrow) {
        tutorialArrow->transform()->SetPosition(saved);
        Show(tutorialArrow->gameObject(), true);
    }
    if (tutorialArrow && tutorialArrow->textPanel) Show(tutorialArrow->textPanel->gameObject(), true);
    if (tutorialText) Show(tutorialText->gameObject(), true);
    // The words come from the localisation table by the restored index, so they follow the present
    // language; the saved reminder text is not read here.
    LocalizateText();
}

// The subscription is bound to this object and must not outlive it.
void TutorialManager::OnDestroy() { languageSubscription.Clear(); }

// Every frame

void TutorialManager::OnFrame() {
    // tutorialIndexx counts presses from 0, apart from the real progress; a press whose number is
    // not the next step still uses that number up.
    if (engine::Input::GetKeyDown(engine::Key::D)) StartTutorial(tutorialIndexx++);
    TickTimedStep();
    TickHint();
    CatchUp();
}

// Once per step: the request itself takes 0.1 s, and a step shown moves the next one on.
void TutorialManager::CatchUp() {
    const int next = currentTutorialIndex + 1;
    // The query comes last, so it is asked only about a listed step not yet requested.
    if (!InList(next) || next == catchUpRequested || !TutorialStepDue(next)) return;
    catchUpRequested = next;
    StartTutorial(next);
}

// A text-only step has no arrow to collect, so without a time of its own its hint would stay.
void TutorialManager::TickHint() {
    if (hintTimeLeft <= 0) return;
    hintTimeLeft -= engine::Time::Delta();
    // Reached once per countdown: the frame that takes the time to 0 or below hides the hint, and
    // later frames return at the top.
    if (hintTimeLeft <= 0) HideHint();
}

void TutorialManager::HideHint() {
    DisableText();
    if (tutorialArrow && tutorialArrow->textPanel) Show(tutorialArrow->textPanel->gameObject(), false);
}

void TutorialManager::TickTimedStep() {
    const int next = currentTutorialIndex + 1;
    if (!InList(next) || !tutorials[size_t(next)].isTimedTutorial) return;
    // Time adds up only while the next step is a timed one.
    timer += engine::Time::Delta();
    if (timer < tutorials[size_t(next)].timeToShow) return;
    StartTutorial(next);
    timer = 0;
}

// Keys

int TutorialManager::BuildIndex() const { return engine::Runtime::Current().activeScene().buildIndex(); }

// Build index 2 gives "TutorialProgress2", so each scene keeps its own progress.
std::string TutorialManager::ProgressKey() const { return std::string(tutorialProgressKey) + std::to_string(BuildIndex()); }
