/*
 * The bar is recomputed from the save at start and when another map object asks for it; a change
 * in the save does not move it by itself. The logo event is heard only while this object is
 * active. Menus are collected from menusParent on each call, so no list has to be kept up to date.
 */
#include "franchise/MapManager.h"

#include "core/EventManager.h"
#include "franchise/FranchiseSave.h"
#include "franchise/MapButtonBaseClass.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

void MapManager::RefreshMapSlider() {
    int completed = 0;
    for (const std::string& name : mapnames)
        if (franchise_save::IsCompleted(name)) ++completed;
    if (processCaption)
        processCaption->text = std::to_string(completed) + " of " + std::to_string(mapnames.size()) + " franchises completed";
    if (!processSlider) return;
    // With four names and three completed the bar gets 1/4 * 3 = 0.75. The empty case is split off
    // to avoid dividing by zero.
    processSlider->SetValue(mapnames.empty() ? 0.0f : 1.0f / float(mapnames.size()) * float(completed));
}

void MapManager::GetNextFranchiseUI() {
    for (engine::SceneObject* element : nextFranchiseElements)
        if (element) element->SetActive(true);
}

std::vector<MapButtonBaseClass*> MapManager::Menus() const {
    if (!menusParent) return {};
    return menusParent->GetComponentsInChildren<MapButtonBaseClass>(true);
}

void MapManager::OpenMenu(MapButtonBaseClass* menu) {
    // The others are hidden before the chosen menu is shown, so their reward handlers are dropped
    // first. Passing null hides every menu found; one outside menusParent is not touched.
    for (MapButtonBaseClass* other : Menus())
        if (other != menu) other->gameObject()->SetActive(false);
    if (menu) menu->gameObject()->SetActive(true);
}

void MapManager::OnStart() { RefreshMapSlider(); }

void MapManager::OnActivate() {
    if (auto* hub = EventManager::Instance()) subscriptions.Add(hub->OnPlayerCollidesFranchiseLogo, this, &MapManager::GetNextFranchiseUI);
}

void MapManager::OnDeactivate() { subscriptions.Clear(); }
