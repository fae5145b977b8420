#include "core/IdleLevelDataManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "analytics/FrancihseComplete.h"
#include "analytics/ResourceChangeEvent.h"
#include "core/EventManager.h"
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
constexpr float completeAt = 0.99f;
constexpr int permanentSpeedBonus = 6;
constexpr int firstRunMoney = 250;
constexpr float firstRunDelay = 1;
constexpr float mapPanelDelay = 0.2f;
constexpr float starScatter = 100;

// Wallet sums saturate: a balance near the limit stays at the limit instead of wrapping round.
int SaturatingAdd(int a, int b) {
    int64_t sum = int64_t(a) + int64_t(b);
    return int(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int SaturatingSubtract(int a, int b) { return SaturatingAdd(a, b == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -b); }

void LogEvent(const std::string& name, const engine::EventProperties& properties) {
    engine::Services::Analytics().LogEvent(name, properties);
}

void RaiseMoneyChanged() {
    if (auto* hub = EventManager::Instance()) hub->MoneyChanged();
}

void RaiseTicketChanged() {
    if (auto* hub = EventManager::Instance()) hub->TicketChange();
}

void RaiseBake() {
    if (auto* hub = EventManager::Instance()) hub->Bake();
}

// A call after a delay of unscaled time that dies with `owner` (a scene change cancels it).
void AfterRealSeconds(engine::SceneObject* owner, float delay, std::function<void()> call) {
    engine::Tweens::Value(owner, 0, 1, delay, [](float) {}).SetIgnoreTimeScale().OnComplete(std::move(call));
}

void SetActive(engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

// The completion is saved in the frame the bar reaches the end, so a quit right after the last pad
// cannot lose it; the report goes out once, with the key's first writing.
void RecordCompletion(IdleLevelDataManager& level) {
    if (Prefs::HasKey(level.CurrentSceneName)) return;
    level.FranchiseCompleted();
    Prefs::SetInt(level.CurrentSceneName, 1);
    if (auto* map = MapManager::Instance()) map->RefreshMapSlider();
}

}  // namespace

// Wallet.

void IdleLevelDataManager::MoneyCollected(int n) {
    Money = SaturatingAdd(Money, n);
    ShowMoney();
    Prefs::SetInt("Money", Money);
    RaiseMoneyChanged();
    LogEvent("ResourceChange", ResourceChangeEvent("money", n, Money, "money_Collected").Convert());
}

void IdleLevelDataManager::MoneyCollected() {
    Money = SaturatingAdd(Money, 1);
    ShowMoney();
    Prefs::SetInt("Money", Money);
    RaiseMoneyChanged();
}

void IdleLevelDataManager::MoneySpent(int x, const std::string& context) {
    Money = SaturatingSubtract(Money, x);
    ShowMoney();
    RaiseMoneyChanged();
    LogEvent("ResourceChange", ResourceChangeEvent("money", SaturatingSubtract(0, x), Money, context).Convert());
}

void IdleLevelDataManager::MoneySpent(int x) {
    Money = SaturatingSubtract(Money, x);
    ShowMoney();
    RaiseMoneyChanged();
}

void IdleLevelDataManager::SaveMoney() { Prefs::SetInt("Money", Money); }

void IdleLevelDataManager::TicketBought(int ticketCount) {
    TicketCount = SaturatingAdd(TicketCount, ticketCount);
    ShowTickets();
    Prefs::SetInt("TicketCount", TicketCount);
    RaiseTicketChanged();
}

void IdleLevelDataManager::TicketGet() { TicketBought(1); }

void IdleLevelDataManager::TicketSpent() {
    TicketCount = SaturatingSubtract(TicketCount, 1);
    ShowTickets();
    Prefs::SetInt("TicketCount", TicketCount);
    RaiseTicketChanged();
}

std::string IdleLevelDataManager::ConvertToKFormat(float number) {
    static constexpr const char* suffixes[] = {"", "K", "M", "B", "T"};
    // Nearest whole number, halves to the even neighbour, held inside 32 bits (NaN reads as 0).
    double nearest = std::isnan(number) ? 0.0 : std::nearbyint(double(number));
    int r = int(std::clamp(nearest, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
    if (r < 1000) return std::to_string(r);
    float v = float(r);
    int i = 0;
    do {
        v /= 1000;
        ++i;
    } while (!(v < 1000) && i != 4);
    // "0.##": at most two decimals, halves away from zero, no trailing zeros.
    double rounded = std::round(double(v) * 100) / 100;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", rounded);
    std::string digits = text;
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
    return digits + suffixes[i];
}

// Pads and progress.

void IdleLevelDataManager::SaveItem(const std::string& savedPadKey, engine::SceneObject* key,
                                    const std::vector<engine::SceneObject*>& unlocks,
                                    const std::vector<engine::SceneObject*>& disableList) {
    if (savedItemDict.contains(savedPadKey)) return;
    savedItemDict[savedPadKey] = {key, unlocks};
    disableDict[key] = &disableList;
}

void IdleLevelDataManager::Process(int n, engine::Transform* unlockedWorldPosition) {
    FadeSlider(1);
    float previous = Prefs::GetFloat(ProcessKey(), 0);
    float progress = float(n) / 100 + (std::isfinite(previous) ? previous : 0);
    Prefs::SetFloat(ProcessKey(), progress);
    if (progress >= completeAt) RecordCompletion(*this);
    int level = SaturatingAdd(std::max(0, Prefs::GetInt(LevelKey(), 0)), 1);
    Prefs::SetInt(LevelKey(), level);
    LoadUnlockersByLevel(level);
    engine::Camera* camera = engine::Camera::Main();
    if (camera && unlockedWorldPosition) {
        glm::vec3 screen = camera->WorldToScreenPoint(unlockedWorldPosition->position());
        FlyStars({screen.x, screen.y});
    }
    if (sliderRoutine) StopRoutine(sliderRoutine);
    sliderRoutine = StartRoutine(GetSliderEffect(float(n) / 100));
}

void IdleLevelDataManager::FlyStars(glm::vec2 screenPoint) {
    engine::UIRect* logoRect = logoTransform ? logoTransform->gameObject()->GetComponent<engine::UIRect>() : nullptr;
    for (engine::Image* star : stars) {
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

engine::Routine IdleLevelDataManager::GetSliderEffect(float n) {
    co_await engine::Seconds(1);
    int level = std::max(0, Prefs::GetInt(LevelKey(), 0));
    if (slider) {
        engine::Transform* bar = slider->transform();
        engine::Tweens::Scale(bar, 1.3f, 0.3f).OnComplete([bar] { engine::Tweens::Scale(bar, 1.0f, 0.3f); });
        // The bar heads for the saved progress, so an effect cut short by the next pad loses nothing.
        float saved = Prefs::GetFloat(ProcessKey(), 0);
        float target = std::max(slider->value() + n, std::isfinite(saved) ? saved : 0.0f);
        engine::Slider* bound = slider;
        engine::Tweens::Value(slider->gameObject(), slider->value(), target, 1, [bound](float value) { bound->SetValue(value); });
    }
    ShowLevelCaption(level);
    co_await engine::Seconds(1.1f);
    if (maxLevel == level + 1) ShowEndMarkerAtFirstOpenPad();
    if (slider && slider->value() >= completeAt) {
        if (sliderValueAmount) sliderValueAmount->text = "MAX";
        if (auto* map = MapManager::Instance()) map->RefreshMapSlider();
        if (!Prefs::HasKey(CurrentSceneName)) FranchiseCompleted();
        Prefs::SetInt(CurrentSceneName, 1);
    }
    co_await engine::Seconds(8);
    FadeSlider(0);
}

engine::Routine IdleLevelDataManager::DisableSliderRoutine() {
    co_await engine::Seconds(5);
    FadeSlider(0);
}

void IdleLevelDataManager::DisableSlider() { StartRoutine(DisableSliderRoutine()); }

void IdleLevelDataManager::FranchiseCompleted() {
    int buildIndex = ActiveBuildIndex();
    float progress = Prefs::GetFloat(ProcessKey(), 0);
    FrancihseComplete record(std::to_string(buildIndex), CurrentSceneName, Prefs::GetInt("TotalCustomer" + std::to_string(buildIndex), 0),
                             int(std::clamp(progress * 100, -1e9f, 1e9f)));
    LogEvent(FrancihseComplete::GetEventName(), record.Convert());
    if (buildIndex != firstFranchise) return;
    if (mapPanel) {
        engine::Image* panel = mapPanel;
        engine::SceneObject* menu = doritosMapMenu;
        engine::SceneObject* button = doritosMapButton;
        AfterRealSeconds(gameObject(), mapPanelDelay, [panel, menu, button] {
            panel->gameObject()->SetActive(true);
            SetActive(menu, true);
            SetActive(button, true);
        });
    }
    OpenDoors();
    RaiseBake();
}

void IdleLevelDataManager::EndFranchise() {
    if (ActiveBuildIndex() != firstFranchise || !Prefs::HasKey(CurrentSceneName)) return;
    OpenDoors();
}

void IdleLevelDataManager::OpenDoors() {
    if (doorLeft) doorLeft->transform()->SetLocalEulerAngles({0, -90, 0});
    if (doorRight) doorRight->transform()->SetLocalEulerAngles({0, 90, 0});
    SetActive(doorLocker, false);
}

void IdleLevelDataManager::OnWorkerBought(float x) {
    for (size_t i = 0; i < lockedWorkers.size(); ++i) {
        WorkerAIManager* worker = lockedWorkers[i];
        if (worker && float(i) < x && !worker->gameObject()->activeSelf()) worker->gameObject()->SetActive(true);
    }
}

// Loading.

void IdleLevelDataManager::Load() {
    maxLevel = int(unlockers.size());
    // A negative saved balance is no one's money: it reads as none.
    Money = std::max(0, Prefs::GetInt("Money", 0));
    TicketCount = std::max(0, Prefs::GetInt("TicketCount", 0));
    ShowTickets();
    // A save with a full bar but no completion (written by an older game that saved it late) is repaired.
    float progress = Prefs::GetFloat(ProcessKey(), 0);
    if (std::isfinite(progress) && progress >= completeAt) RecordCompletion(*this);
    EndFranchise();
    ShowMoney();
    RaiseMoneyChanged();

    if (slider) slider->SetValue(std::isfinite(progress) ? progress : 0.0f);
    int level = std::max(0, Prefs::GetInt(LevelKey(), 0));
    ShowLevelCaption(level);
    DisableSlider();

    globalMoneyMultiplier = 8;
    shoeCapacityAmount = vehicleCapacityAmount = std::max(0, Prefs::GetInt("TotalCapacityAmount", 2));   // no negative bonus
    shoeSpeedAmount = vehicleSpeedAmount = permanentSpeedBonus;

    ReplayCompletedPads();
    LoadUnlockersByLevel(level);

    if (!Prefs::HasKey("FirstTimeEnter")) {
        engine::SceneObject* pile = moneyAreaManagerTemplate.empty() ? nullptr : engine::Instantiate(moneyAreaManagerTemplate);
        MoneyAreaManager* area = pile ? pile->GetComponent<MoneyAreaManager>() : nullptr;
        std::erase(moneyAreaManagers, area);
        if (!firstTimeTutorialChecker.empty()) engine::Instantiate(firstTimeTutorialChecker);
        if (pile && moneyAreaPosition) pile->transform()->SetPosition(moneyAreaPosition->position());
        AfterRealSeconds(gameObject(), firstRunDelay, [area] {
            if (area) area->SetMoney(firstRunMoney);
            if (auto* tutorial = TutorialManager::Instance()) tutorial->StartTutorial(0);
        });
    } else if (!Prefs::HasKey(SavedPadKey(StringKeys::PringlesCreator1, ActiveBuildIndex()))) {
        SetActive(firstunlocker, true);
    }

    SetActive(mapImage, true);
    RaiseBake();
    Prefs::SetInt("MoneyAreaCount" + CurrentSceneName, int(moneyAreaManagers.size()));
}

// Completed pads show what they unlocked and hide what they replaced; then every completed pad is
// hidden, since a later pad's unlock list may have shown it again.
void IdleLevelDataManager::ReplayCompletedPads() {
    int buildIndex = ActiveBuildIndex();
    std::vector<engine::SceneObject*> completedPads;
    for (StringKeys key : AllStringKeys()) {
        std::string savedKey = SavedPadKey(key, buildIndex);
        auto entry = savedItemDict.find(savedKey);
        if (!Prefs::HasKey(savedKey) || entry == savedItemDict.end()) continue;   // a pad that never registered
        auto& [pad, unlocks] = entry->second;
        for (engine::SceneObject* object : unlocks) SetActive(object, true);
        auto hidden = disableDict.find(pad);
        if (hidden != disableDict.end() && hidden->second)
            for (engine::SceneObject* object : *hidden->second) SetActive(object, false);
        completedPads.push_back(pad);
    }
    for (engine::SceneObject* pad : completedPads) SetActive(pad, false);
}

void IdleLevelDataManager::LoadUnlockersByLevel(int level) {
    if (maxLevel - 1 == level) ShowEndMarkerAtFirstOpenPad();
    for (const UnlockObject& locked : lockedObjectsByLevel)
        if (level >= locked.levelToUnlock && locked.unlockObject) locked.unlockObject->SetActive(false);
}

void IdleLevelDataManager::ShowEndMarkerAtFirstOpenPad() {
    if (!endTutorialMarker) return;
    endTutorialMarker->SetActive(true);
    for (PayableBaseClass* pad : unlockers) {
        if (!pad || !pad->gameObject()->activeInHierarchy()) continue;
        endTutorialMarker->transform()->SetPosition(pad->transform()->position());
        return;
    }
}

// Display.

void IdleLevelDataManager::ShowMoney() {
    if (!moneyText) return;
    std::string text = ConvertToKFormat(float(Money));
    text.insert(text.begin(), '$');
    moneyText->text = std::move(text);
}

void IdleLevelDataManager::ShowTickets() {
    if (ticketText) ticketText->text = std::to_string(TicketCount);
}

void IdleLevelDataManager::ShowLevelCaption(int level) {
    if (sliderValueAmount) sliderValueAmount->text = std::to_string(level) + "." + engine::Localization::Get("Slider.Level");
}

void IdleLevelDataManager::FadeSlider(float alpha) {
    if (sliderCanvasGroup) engine::Tweens::Float(sliderCanvasGroup->gameObject(), &sliderCanvasGroup->alpha, alpha, fadeSeconds);
}

int IdleLevelDataManager::ActiveBuildIndex() const { return engine::Runtime::Current().activeScene().buildIndex(); }

// Moments.

void IdleLevelDataManager::OnActivate() {
    if (auto* hub = EventManager::Instance()) hub->OnUpgradeEmployeeWorkers.Subscribe(this, &IdleLevelDataManager::OnWorkerBought);
}

void IdleLevelDataManager::OnDeactivate() {
    if (auto* hub = EventManager::Instance()) hub->OnUpgradeEmployeeWorkers.Unsubscribe(this, &IdleLevelDataManager::OnWorkerBought);
}

void IdleLevelDataManager::OnStart() { Load(); }

// Debug key C completes the franchise at once.
void IdleLevelDataManager::OnFrame() {
    if (!engine::Input::GetKeyDown(engine::Key::C)) return;
    Prefs::SetInt(CurrentSceneName + std::to_string(ActiveBuildIndex()), 1);
    Process(100, transform());
}
