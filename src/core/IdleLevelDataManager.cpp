/*
 * Records pads as they register and rebuilds a saved level from those records. SaveItem fills
 * savedItemDict and disableDict; Load, run from OnStart, restores wallet and progress, replays the
 * completed pads and only then raises Bake, so the walkable surface is built from the replayed
 * layout. Pads have to register before Load runs, or the replay passes them over. Progress calls
 * go to the progress object and do nothing while it is null.
 */
#include "core/IdleLevelDataManager.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/StringKeys.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"

using engine::Prefs;

namespace {

constexpr int permanentSpeedBonus = 6;

void SetActive(engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void IdleLevelDataManager::SaveItem(const std::string& savedPadKey, engine::SceneObject* key,
                                    const std::vector<engine::SceneObject*>& unlocks,
                                    const std::vector<engine::SceneObject*>& disableList) {
    // The first registration of a key wins; a repeat changes neither map.
    if (savedItemDict.contains(savedPadKey)) return;
    savedItemDict[savedPadKey] = {key, unlocks};
    // The unlock list is copied, but this keeps the address of the caller's own vector, so that
    // vector must stay alive and in place as long as the entry is used.
    disableDict[key] = &disableList;
}

void IdleLevelDataManager::Process(int n, engine::Transform* unlockedWorldPosition) {
    if (progress) progress->Process(n, unlockedWorldPosition);
}

void IdleLevelDataManager::FranchiseCompleted() {
    if (progress) progress->FranchiseCompleted();
}

void IdleLevelDataManager::EndFranchise() {
    if (progress) progress->EndFranchise();
}

void IdleLevelDataManager::DisableSlider() {
    if (progress) progress->DisableSlider();
}

void IdleLevelDataManager::LoadUnlockersByLevel(int level) {
    if (progress) progress->LoadUnlockersByLevel(level);
}

void IdleLevelDataManager::Load() {
    maxLevel = int(unlockers.size());
    ReadSavedWallet();
    if (progress) progress->RepairCompletion();
    EndFranchise();
    ShowWallet();
    if (progress) progress->LoadProgress();

    globalMoneyMultiplier = 8;
    // A missing key gives 2, a saved 5 gives 5 and a saved -3 gives 0, the same for shoe and
    // vehicle.
    shoeCapacityAmount = vehicleCapacityAmount = std::max(0, Prefs::GetInt("TotalCapacityAmount", 2));   // no negative bonus
    shoeSpeedAmount = vehicleSpeedAmount = permanentSpeedBonus;

    ReplayCompletedPads();
    if (progress) progress->LoadLevel();

    SetActive(mapImage, true);
    if (auto* hub = EventManager::Instance()) hub->Bake();
    Prefs::SetInt(MoneyAreaCountKey(CurrentSceneName), int(moneyAreaManagers.size()));
}

// Completed pads show what they unlocked and hide what they replaced; then every completed pad is
// hidden, since a later pad's unlock list may have shown it again.
void IdleLevelDataManager::ReplayCompletedPads() {
    int buildIndex = ActiveBuildIndex();
    std::vector<engine::SceneObject*> completedPads;
    for (StringKeys key : AllStringKeys()) {
        std::string savedKey = SavedPadKey(key, buildIndex);
        auto entry = savedItemDict.find(savedKey);
        // The key's mere presence marks the pad as completed; its stored value is not read.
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

int IdleLevelDataManager::ActiveBuildIndex() const { return engine::Runtime::Current().activeScene().buildIndex(); }

void IdleLevelDataManager::OnStart() { Load(); }
