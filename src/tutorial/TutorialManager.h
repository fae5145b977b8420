// TutorialManager: the first-time guidance of a scene, as numbered steps. Anyone may request a step
// with StartTutorial; 0.1 s later (real time) it is shown only when it is the step right after the
// last one shown, so early and late requests do nothing. A shown step saves the progress, reports
// "FTUE" to analytics, sets the hint text from the localisation table ("Tutorial.<scene>.<step>") and
// places the arrow (saved as a reminder, so a pending arrow survives a restart) or pans the camera.
//
// Saved: "TutorialProgress" + build index; the reminder "ArrowPosX", "ArrowPosY", "ArrowPosZ",
// "TutorialTextReminder"; "TutorialEnd1" once step 14 of the first franchise was shown.
//
// Index: constants | requests | presenting | scene fields | state | private
#pragma once
#include <string>
#include <vector>

#include "platform/events/Subscriptions.h"
#include "platform/scene/SceneSingleton.h"
#include "tutorial/Tutorial.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class TutorialArrow;

class TutorialManager : public engine::SceneSingleton<TutorialManager> {
public:
    // Constants.
    static constexpr const char* tutorialProgressKey = "TutorialProgress";
    static constexpr const char* tutorialLocalizationKey = "Tutorial";
    static constexpr const char* arrowPosXKey = "ArrowPosX";
    static constexpr const char* arrowPosYKey = "ArrowPosY";
    static constexpr const char* arrowPosZKey = "ArrowPosZ";
    static constexpr const char* reminderTextKey = "TutorialTextReminder";
    static constexpr const char* tutorialEndKey = "TutorialEnd1";
    static constexpr const char* analyticsEventName = "FTUE";
    static constexpr const char* analyticsTutorialName = "FirstFranchiseTutorial";
    static constexpr float requestDelay = 0.1f;       // real seconds between a request and its step
    static constexpr int firstFranchiseLastStep = 14;
    static constexpr int firstFranchiseBuildIndex = 1;
    static constexpr int restoredTargetStep = 12;     // its target stays shown once the tutorial passed it

    // Requests.
    void StartTutorial(int index);
    void SetReminder(engine::Transform* tr, const std::string& text);
    void ResetReminder();
    void DisableText();

    // Presenting a step. The message is not used: the hint comes from the localisation table.
    void TutorialCamController(engine::Transform* arrowPos, const std::string& message);
    void TutorialArrowController(engine::Transform* arrowPosition, const std::string& message);
    void TutorialTextController(const std::string& message);
    std::string HintKey() const;   // "Tutorial." + build index + "." + currentTutorialIndex

    // Fields the scene sets.
    engine::Text* tutorialText = nullptr;   // the hint label; its object is shown and hidden whole
    TutorialArrow* tutorialArrow = nullptr;
    std::vector<Tutorial> tutorials;

    // State.
    int currentTutorialIndex = -1;   // the last step shown
    float timer = 0;                 // for timed steps
    float hintTimeLeft = 0;          // game seconds until the hint of a step with hideAfter hides
    int tutorialIndexx = 0;          // the next step the debug key requests

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void ShowTutorial(int index);
    void LoadTutorial();
    void RestoreReminder();
    void LocalizateText();
    void OnLanguageChanged(const std::string& language);
    void LogStep(int index) const;
    void PresentStep(const Tutorial& step);
    void ShowHint();
    void PlaceArrow(engine::Transform* target);
    void SetArrowCollider(bool isEnabled);
    void EndTutorial();
    void TickTimedStep();
    void TickHint();
    void CatchUp();
    void HideHint();
    int BuildIndex() const;
    std::string ProgressKey() const;
    bool InList(int index) const { return index >= 0 && index < int(tutorials.size()); }

    engine::Subscriptions languageSubscription;
    int catchUpRequested = -1;   // the step the catch-up last asked for
};
