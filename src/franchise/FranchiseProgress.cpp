/*
 * Saves a scene's progress, level and completion, and shows them through a slider, a caption,
 * flying stars, an end marker and, in the first franchise, a map panel and doors. Process is the
 * main path: it writes the new state at once, then leaves a delayed routine to bring the bar up to
 * what was saved. LoadProgress and LoadLevel rebuild the view from the saved state. The scene
 * objects come from the IdleLevelDataManager that OnCreate finds on the same object, so OnCreate
 * has to run before the rest. Completion is keyed by scene name, and that key keeps the analytics
 * report from being sent twice.
 */
#include "franchise/FranchiseProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "analytics/FrancihseComplete.h"
#include "core/EventManager.h"
#include "core/IdleLevelDataManager.h"
#include "core/StringKeys.h"
#include "economy/PayableBaseClass.h"
#include "franchise/MapManager.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/services/Localization.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/Services.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "stations/MoneyAreaManager.h"
#include "tutorial/TutorialManager.h"
#include "workers/WorkerAIManager.h"

using engine::Prefs;

namespace {

constexpr int firstFranchise = 1;
constexpr float fadeSeconds = 0.5f;
// Progress is a sum of float steps and may land just under 1, so anything from 0.99 up counts as
// full.
constexpr float completeAt = 0.99f;
constexpr int firstRunMoney = 250;
constexpr float firstRunDelay = 1;
constexpr float mapPanelDelay = 0.2f;
constexpr float starScatter = 100;

// A call after a delay of unscaled time that dies with `owner` (a scene change cancels it).
void AfterRealSeconds(engine::SceneObject* owner, float delay, std::function<void()> call) {
    // The tween changes nothing and serves only as a timer. Ignoring the time scale lets it fire
    // even while the game is paused.
    engine::Tweens::Value(owner, 0, 1, delay, [](float) {}).SetIgnoreTimeScale().OnComplete(std::move(call));
}

void SetActive(engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

float FranchiseProgress::SavedProgress(const std::string& sceneName) { return franchise_save::SavedProgress(sceneName); }

// A missing key reads as level 0, and a negative saved value is raised to 0.
int FranchiseProgress::SavedLevel(const std::string& sceneName) { return std::max(0, Prefs::GetInt(LevelKey(sceneName), 0)); }

bool FranchiseProgress::IsCompleted(const std::string& sceneName) { return franchise_save::IsCompleted(sceneName); }

// Writes the finished state directly instead of going through RecordCompletion, so no event is
// logged and no doors open.
void FranchiseProgress::SaveFinished(const std::string& sceneName, int level) {
    franchise_save::SaveProgress(sceneName, 1.0f);
    Prefs::SetInt(LevelKey(sceneName), level);
    Prefs::SetInt(sceneName, 1);   // completed: the completion is not celebrated again
}

IdleLevelDataManager* FranchiseProgress::Data() const { return data; }

std::string FranchiseProgress::SceneName() const { return data ? data->CurrentSceneName : std::string(); }

// Adds n percent to the saved progress and one level, whatever the size of n. With 0.40 saved, n =
// 5 stores 0.45. Everything is saved before the visuals start, so they can be interrupted without
// losing state.
void FranchiseProgress::Process(int n, engine::Transform* unlockedWorldPosition) {
    FadeSlider(1);
    std::string scene = SceneName();
    float progress = float(n) / 100 + SavedProgress(scene);
    // Must come before RecordCompletion, because FranchiseCompleted reads the progress for its
    // report back from the save.
    franchise_save::SaveProgress(scene, progress);
    if (progress >= completeAt) RecordCompletion();
    int level = Wallet::SaturatingAdd(SavedLevel(scene), 1);
    Prefs::SetInt(LevelKey(scene), level);
    LoadUnlockersByLevel(level);
    engine::Camera* camera = engine::Camera::Main();
    if (camera && unlockedWorldPosition) {
        glm::vec3 screen = camera->WorldToScreenPoint(unlockedWorldPosition->position());
        FlyStars({screen.x, screen.y});
    }
    // An effect still running is stopped first; otherwise its late steps, such as the final
    // fade-out, would hide the bar during the new effect.
    if (sliderRoutine) StopRoutine(sliderRoutine);
    sliderRoutine = StartRoutine(GetSliderEffect(float(n) / 100));
}

// Scatters the stars up to 100 units per axis around the point, then sends them to the logo. Delay
// plus flight takes between 0.7 and 1.1 seconds, so they land at about the time GetSliderEffect
// starts moving the bar after its one-second wait.
void FranchiseProgress::FlyStars(glm::vec2 screenPoint) {
    if (!data) return;
    engine::Transform* logoTransform = data->logoTransform;
    engine::UIRect* logoRect = logoTransform ? logoTransform->gameObject()->GetComponent<engine::UIRect>() : nullptr;
    for (engine::Image* star : data->stars) {
        if (!star) continue;
        engine::SceneObject* object = star->gameObject();
        auto* rect = object->GetComponent<engine::UIRect>();
        glm::vec2 start = screenPoint + glm::vec2(engine::Random::Range(-starScatter, starScatter),
                                                  engine::Random::Range(-starScatter, starScatter));
        if (rect) rect->SetScreenPosition(start);
        object->SetActive(true);
        object->transform()->SetLocalScale(glm::vec3(0));
        engine::Tweens::Scale(object->transform(), 1.0f, 0.5f);
        float duration = engine::Random::Range(0.3f, 0.4f);
        float delay = engine::Random::Range(0.4f, 0.7f);
        auto hide = [object] { object->SetActive(false); };
        // With both rects the flight is interpolated in screen space towards the logo position
        // read now, so a logo that moves later is not followed. Without them the star moves to the
        // logo's transform position instead.
        if (rect && logoRect) {
            glm::vec2 target = logoRect->ScreenPosition();
            engine::Tweens::Value(object, 0, 1, duration, [rect, start, target](float t) { rect->SetScreenPosition(glm::mix(start, target, t)); })
                .SetDelay(delay)
                .OnComplete(hide);
        } else if (logoTransform) {
            engine::Tweens::Move(object->transform(), logoTransform->position(), duration).SetDelay(delay).OnComplete(hide);
        }
    }
}

// Here n is a fraction, not the percentage Process receives: 5 percent arrives as 0.05.
engine::Routine FranchiseProgress::GetSliderEffect(float n) {
    co_await engine::Seconds(1);
    if (!data) co_return;
    std::string scene = SceneName();
    int level = SavedLevel(scene);
    engine::Slider* slider = data->slider;
    if (slider) {
        engine::Transform* bar = slider->transform();
        engine::Tweens::Scale(bar, 1.3f, 0.3f).OnComplete([bar] { engine::Tweens::Scale(bar, 1.0f, 0.3f); });
        // The bar heads for the saved progress, so an effect cut short by the next pad loses nothing.
        float target = std::max(slider->value() + n, SavedProgress(scene));
        engine::Tweens::Value(slider->gameObject(), slider->value(), target, 1, [slider](float value) { slider->SetValue(value); });
    }
    ShowLevelCaption(level);
    // Outlasts the one-second bar tween, so the completion check below reads the slider's final
    // value.
    co_await engine::Seconds(1.1f);
    // LoadUnlockersByLevel may have placed the marker already when the level was saved; this picks
    // again from the pads that are active about two seconds later.
    if (int64_t(level) + 1 == data->maxLevel) ShowEndMarkerAtFirstOpenPad();   // a saved level may be the largest int
    if (data->slider && data->slider->value() >= completeAt) {
        if (data->sliderValueAmount) data->sliderValueAmount->text = "MAX";
        if (auto* map = MapManager::Instance()) map->RefreshMapSlider();
        // Process normally has recorded the completion by now, so this reports only if the key is
        // still unset.
        if (!IsCompleted(scene)) FranchiseCompleted();
        Prefs::SetInt(scene, 1);
    }
    co_await engine::Seconds(8);
    FadeSlider(0);
}

engine::Routine FranchiseProgress::DisableSliderRoutine() {
    co_await engine::Seconds(5);
    FadeSlider(0);
}

void FranchiseProgress::DisableSlider() { StartRoutine(DisableSliderRoutine()); }

// Does not check the completion key itself: callers test IsCompleted first and write the key
// afterwards, or the event would be logged again. Outside build index 1 it only logs.
void FranchiseProgress::FranchiseCompleted() {
    if (!data) return;
    int buildIndex = data->ActiveBuildIndex();
    std::string scene = SceneName();
    float progress = SavedProgress(scene);
    // Progress is sent as a whole percentage, 1.0 becoming 100. The clamp keeps the value within
    // int range, since converting an out-of-range float to int is undefined.
    FrancihseComplete record(std::to_string(buildIndex), scene, Prefs::GetInt("TotalCustomer" + std::to_string(buildIndex), 0),
                             int(std::clamp(progress * 100, -1e9f, 1e9f)));
    engine::Services::Analytics().LogEvent(FrancihseComplete::GetEventName(), record.Convert());
    if (buildIndex != firstFranchise) return;
    if (data->mapPanel) {
        engine::Image* panel = data->mapPanel;
        engine::SceneObject* menu = data->doritosMapMenu;
        engine::SceneObject* button = data->doritosMapButton;
        // The lambda copies the three object pointers rather than reading data when it fires, and
        // the timer belongs to data's object.
        AfterRealSeconds(data->gameObject(), mapPanelDelay, [panel, menu, button] {
            panel->gameObject()->SetActive(true);
            SetActive(menu, true);
            SetActive(button, true);
        });
    }
    OpenDoors();
    // Runs after OpenDoors, once the doors are turned and doorLocker is hidden.
    if (auto* hub = EventManager::Instance()) hub->Bake();
}

// The completion is saved in the frame the bar reaches the end, so a quit right after the last pad
// cannot lose it; the report goes out once, with the key's first writing.
void FranchiseProgress::RecordCompletion() {
    std::string scene = SceneName();
    if (!data || IsCompleted(scene)) return;
    FranchiseCompleted();
    Prefs::SetInt(scene, 1);
    if (auto* map = MapManager::Instance()) map->RefreshMapSlider();
}

// A save with a full bar but no completion (written by an older game that saved it late) is repaired.
void FranchiseProgress::RepairCompletion() {
    if (SavedProgress(SceneName()) >= completeAt) RecordCompletion();
}

// Restores the open doors of an already completed first franchise without logging or showing the
// map panel again.
void FranchiseProgress::EndFranchise() {
    if (!data || data->ActiveBuildIndex() != firstFranchise || !IsCompleted(SceneName())) return;
    OpenDoors();
}

// Reads data unchecked, so callers must have tested it.
void FranchiseProgress::OpenDoors() {
    if (data->doorLeft) data->doorLeft->transform()->SetLocalEulerAngles({0, -90, 0});
    if (data->doorRight) data->doorRight->transform()->SetLocalEulerAngles({0, 90, 0});
    SetActive(data->doorLocker, false);
}

// Activates the workers whose index is below x: x = 3 turns on indices 0, 1 and 2. Workers already
// active are left alone, and a smaller x never turns any off.
void FranchiseProgress::OnWorkerBought(float x) {
    if (!data) return;
    for (size_t i = 0; i < data->lockedWorkers.size(); ++i) {
        WorkerAIManager* worker = data->lockedWorkers[i];
        if (worker && float(i) < x && !worker->gameObject()->activeSelf()) worker->gameObject()->SetActive(true);
    }
}

// Sets the bar directly, without animation, and lets it fade out after five seconds.
void FranchiseProgress::LoadProgress() {
    if (!data) return;
    std::string scene = SceneName();
    if (data->slider) data->slider->SetValue(SavedProgress(scene));
    ShowLevelCaption(SavedLevel(scene));
    DisableSlider();
}

// Applies the unlocks for the saved level, then chooses between first-run setup and, if the first
// pad has no saved key, showing firstunlocker. Nothing here writes FirstTimeEnter, so the
// first-run branch repeats on each load until that key exists.
void FranchiseProgress::LoadLevel() {
    if (!data) return;
    LoadUnlockersByLevel(SavedLevel(SceneName()));
    if (!Prefs::HasKey("FirstTimeEnter")) {
        engine::SceneObject* pile =
            data->moneyAreaManagerTemplate.empty() ? nullptr : engine::Instantiate(data->moneyAreaManagerTemplate);
        MoneyAreaManager* area = pile ? pile->GetComponent<MoneyAreaManager>() : nullptr;
        LevelRegistries::Leave(data->moneyAreaManagers, area);
        if (!data->firstTimeTutorialChecker.empty()) engine::Instantiate(data->firstTimeTutorialChecker);
        if (pile && data->moneyAreaPosition) pile->transform()->SetPosition(data->moneyAreaPosition->position());
        AfterRealSeconds(data->gameObject(), firstRunDelay, [area] {
            if (area) area->SetMoney(firstRunMoney);
            if (auto* tutorial = TutorialManager::Instance()) tutorial->StartTutorial(0);
        });
    } else if (!Prefs::HasKey(SavedPadKey(StringKeys::PringlesCreator1, data->ActiveBuildIndex()))) {
        SetActive(data->firstunlocker, true);
    }
}

// Hides every object whose level has been reached, not just the newest, so one call after loading
// is enough: level 5 hides those set to 5 or lower. The marker appears one level before the end,
// at 19 when maxLevel is 20.
void FranchiseProgress::LoadUnlockersByLevel(int level) {
    if (!data) return;
    if (data->maxLevel - 1 == level) ShowEndMarkerAtFirstOpenPad();
    for (const UnlockObject& locked : data->lockedObjectsByLevel)
        if (level >= locked.levelToUnlock && locked.unlockObject) locked.unlockObject->SetActive(false);
}

// The order of unlockers decides which pad wins. If none is active, the marker is still shown but
// stays where it was. Callers must have checked data.
void FranchiseProgress::ShowEndMarkerAtFirstOpenPad() {
    engine::SceneObject* marker = data->endTutorialMarker;
    if (!marker) return;
    marker->SetActive(true);
    for (PayableBaseClass* pad : data->unlockers) {
        if (!pad || !pad->gameObject()->activeInHierarchy()) continue;
        marker->transform()->SetPosition(pad->transform()->position());
        return;
    }
}

void FranchiseProgress::ShowLevelCaption(int level) {
    if (data && data->sliderValueAmount)
        data->sliderValueAmount->text = std::to_string(level) + "." + engine::Localization::Get("Slider.Level");
}

void FranchiseProgress::FadeSlider(float alpha) {
    engine::CanvasGroup* group = data ? data->sliderCanvasGroup : nullptr;
    // The tween writes through a pointer into the group, so it is tied to the group's own object.
    if (group) engine::Tweens::Float(group->gameObject(), &group->alpha, alpha, fadeSeconds);
}

void FranchiseProgress::OnCreate() {
    data = gameObject()->GetComponent<IdleLevelDataManager>();
    if (data) data->progress = this;
}

// Subscribing here and clearing in OnDeactivate keeps repeated activation from stacking up
// handlers.
void FranchiseProgress::OnActivate() {
    if (auto* hub = EventManager::Instance()) subscriptions.Add(hub->OnUpgradeEmployeeWorkers, this, &FranchiseProgress::OnWorkerBought);
}

void FranchiseProgress::OnDeactivate() { subscriptions.Clear(); }

void FranchiseProgress::OnDestroy() {
    // The link is cleared only if it still points here, so another instance that has since
    // registered keeps its own.
    if (data && data->progress == this) data->progress = nullptr;
}

// Debug key C completes the franchise at once.
void FranchiseProgress::OnFrame() {
    if (!data || !engine::Input::GetKeyDown(engine::Key::C)) return;
    Prefs::SetInt(SceneName() + std::to_string(data->ActiveBuildIndex()), 1);
    // 100 percent adds a full 1.0, enough to pass the completion threshold from any non-negative
    // saved progress, while the level still rises by just one.
    Process(100, data->transform());
}
