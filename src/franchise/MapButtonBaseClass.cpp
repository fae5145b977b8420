/*
 * Activation hides the other menus, picks the panel, fills in the figures and then subscribes to
 * the reward events. The three advertisement buttons only send a request; the effect happens in
 * the matching handler once the event hub reports the reward. Those events do not say which
 * franchise they are for, so the menu listening at that moment takes the reward. Deactivation ends
 * the listening.
 */
#include "franchise/MapButtonBaseClass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/EventManager.h"
#include "franchise/FranchiseSave.h"
#include "franchise/MapAreas.h"
#include "franchise/MapManager.h"
#include "franchise/TimerBaseClass.h"
#include "monetization/AdvertisementManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Localization.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using engine::Prefs;

namespace {

void SetText(engine::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

void RequestAdvertisement(const char* placement) {
    // With no advertisement manager the press has no effect.
    if (AdvertisementManager* ads = AdvertisementManager::Instance()) ads->ShowRewarded(placement, false);
}

}  // namespace

TimerBaseClass* MapButtonBaseClass::timer() const {
    // A timer named in the scene wins; otherwise the lookup is repeated on each call and no result
    // is stored. The answer can be null, so callers check it.
    return timerBaseClass ? timerBaseClass : TimerBaseClass::ForFranchise(sceneNumberToLoad);
}

void MapButtonBaseClass::InitData() {
    TimerBaseClass* source = timer();
    if (!source) return;   // started without the loading scene: no timer, no figures
    SetText(capacityOfMoney, std::to_string(source->MaxRevenue()) + "/" + std::to_string(source->GetTotalRevenue()));
    SetText(workerAmount, std::to_string(source->WorkerCount()));
    SetText(passiveIncome, std::to_string(source->GetRevenuePerMinute()) + GetLocalizedTextMinute());
    // The slider takes the fraction as it is, while the caption is rounded: 0.375 is 37.5 and
    // shows 38/100, 0.125 is 12.5 and shows 12/100.
    float process = source->GetProcess();
    if (processSlider) processSlider->SetValue(process);
    // Nearest whole percent, a half to the even neighbour.
    SetText(sliderText, std::to_string(int(std::nearbyint(double(process) * 100))) + "/100");
}

std::string MapButtonBaseClass::GetLocalizedTextMinute() const { return engine::Localization::Get("Map.Menu.Minute"); }

void MapButtonBaseClass::OnTenPlusButton() { RequestAdvertisement(AdNameTenPlus); }
void MapButtonBaseClass::On2XButton() { RequestAdvertisement(AdNameDoubleMoneyButton); }
void MapButtonBaseClass::OnUnlockNextFrienchise() { RequestAdvertisement(AdNameUnlockFrienchiseButton); }
void MapButtonBaseClass::OnEnterButton() { LoadFranchise(sceneNumberToLoad); }

void MapButtonBaseClass::LoadFranchise(int buildIndex) {
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    if (!scenes.HasScene(buildIndex) || scenes.currentLoad()) return;   // no such franchise yet, or one is loading
    scenes.LoadSceneAsync(buildIndex);
}

void MapButtonBaseClass::OnTenPlusButtonAdWatchedCallBack() {
    if (tenPlusKey.empty()) return;
    // A negative stored value counts as 0, so -5 becomes 10. The sum is made in long long because
    // 2147483640 plus 10 would overflow an int; it is then capped at 2147483647.
    long long raised = static_cast<long long>(std::max(0, Prefs::GetInt(tenPlusKey, 0))) + tenPlusStep;
    Prefs::SetInt(tenPlusKey, int(std::min<long long>(raised, std::numeric_limits<int>::max())));
    // Comes after the write, so the figures are redrawn with the raised value already saved.
    InitData();
}

void MapButtonBaseClass::On2XButtonAdWatchedCallBack() {
    // The flag is set before the load is requested, and on the timer, because this menu may go
    // away with its scene while the timer stays.
    if (TimerBaseClass* source = timer()) source->isDouble = true;
    LoadFranchise(sceneNumberToLoad);
}

void MapButtonBaseClass::OnUnlockNextFrienchiseAdWatchedCallBack() {
    if (auto* map = MapManager::Instance()) map->RefreshMapSlider();
    // It is the key's presence that counts: IsCompleted now holds for that scene, so IsReachable
    // stays true at later activations.
    if (!previousScene.empty()) Prefs::SetInt(previousScene, 1);
    // Opens the area at once, without waiting for the area before it to be shown again and decide.
    if (mapArea) mapArea->UnlockMap();
    Show(menuUnlockedPanel, true);
    Show(menuLockedPanel, false);
}

// An empty previousScene marks a franchise with nothing before it; it needs its own test because
// IsCompleted answers false for an empty name.
bool MapButtonBaseClass::IsReachable() const { return previousScene.empty() || franchise_save::IsCompleted(previousScene); }

void MapButtonBaseClass::ShowPanels() {
    bool reachable = IsReachable();
    Show(menuUnlockedPanel, reachable);
    Show(menuLockedPanel, !reachable);
}

void MapButtonBaseClass::OnActivate() {
    // One menu at a time: each listens for the map's rewards while it is shown.
    if (auto* map = MapManager::Instance()) map->OpenMenu(this);
    ShowPanels();
    InitData();
    CheckTutorial();
    EventManager* hub = EventManager::Instance();
    // Without the hub the menu still shows its panel and figures, but no reward reaches it.
    if (!hub) return;
    subscriptions.Add(hub->On2XButtonAdWatched, this, &MapButtonBaseClass::On2XButtonAdWatchedCallBack);
    subscriptions.Add(hub->OnTenPlusAdWatched, this, &MapButtonBaseClass::OnTenPlusButtonAdWatchedCallBack);
    subscriptions.Add(hub->OnUnlockFrienchiseWatched, this, &MapButtonBaseClass::OnUnlockNextFrienchiseAdWatchedCallBack);
}

// Keeps a hidden menu from taking a reward requested in another one, and lets the next activation
// subscribe from an empty list.
void MapButtonBaseClass::OnDeactivate() { subscriptions.Clear(); }
