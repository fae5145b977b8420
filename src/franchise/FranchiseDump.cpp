/*
 * Builds a JSON picture of the franchise state by reading live objects, without changing them.
 * DumpFranchiseChain collects the timers type by type, adds the current scene, and lets Map
 * describe the areas and menus from what their widgets show. A missing level or map manager gives
 * a JSON null in its place.
 */
#include "franchise/FranchiseDump.h"

#include <cmath>

#include "core/IdleLevelDataManager.h"
#include "franchise/BlutosTimer.h"
#include "franchise/ChickFillaTimer.h"
#include "franchise/KFCTimer.h"
#include "franchise/MapAreas.h"
#include "franchise/MapButtonBaseClass.h"
#include "franchise/MapManager.h"
#include "platform/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using nlohmann::json;

namespace {

template <class T> void AddTimers(engine::Runtime& runtime, const char* kind, json& timers) {
    for (T* timer : runtime.AllOfType<T>()) {
        if (!timer->serving() || timer->gameObject()->destroyed()) continue;
        // The clock is rounded to two decimals: 12.3456 becomes 1234.56, rounds to 1235 and is
        // written as 12.35.
        timers.push_back({{"kind", kind},
                          {"franchise", timer->sceneName},
                          {"buildIndex", timer->sceneBuildIndex},
                          {"bank", timer->bank()},
                          {"timer", std::round(double(timer->timer) * 100) / 100},
                          {"incomePerMinute", timer->GetRevenuePerMinute()},
                          {"capacity", timer->MaxRevenue()},
                          {"double", timer->isDouble}});
    }
}

// Looks at the object's own switch and not at its parents, so an area's look is still reported
// while the map panel is closed.
bool Shown(const engine::SceneObject* object) { return object && object->activeSelf(); }

// The order of the tests matters: open needs the locked card hidden, partial needs the badge shown
// and a pressable unlock button, and whatever is left, missing widgets included, counts as locked.
const char* LookOf(const MapAreas& area) {
    if (Shown(area.unlockedMap) && !Shown(area.lockedMap)) return "open";
    if (Shown(area.lockedLogo) && area.lockedButton && area.lockedButton->interactable) return "partial";
    return "locked";
}

std::string TextOf(const engine::Text* text) { return text ? text->text : ""; }

json Map(engine::Runtime& runtime) {
    MapManager* map = MapManager::Instance();
    if (!map) return nullptr;
    json areas = json::array(), menus = json::array();
    for (MapAreas* area : runtime.AllOfType<MapAreas>())
        areas.push_back({{"franchise", area->mapName}, {"look", LookOf(*area)}, {"here", Shown(area->loactionImage)}});
    for (MapButtonBaseClass* menu : map->Menus()) {
        json entry{{"path", menu->gameObject()->Path()}, {"buildIndex", menu->sceneNumberToLoad}, {"shown", menu->gameObject()->activeInHierarchy()}};
        // A menu that is not on screen gets a short entry without panel or figures, so readers
        // must check shown first.
        if (!menu->gameObject()->activeInHierarchy()) {
            menus.push_back(std::move(entry));
            continue;
        }
        entry["panel"] = Shown(menu->menuUnlockedPanel) ? "open" : "locked";
        entry["figures"] = {{"capacity", TextOf(menu->capacityOfMoney)}, {"workers", TextOf(menu->workerAmount)},
                                {"income", TextOf(menu->passiveIncome)}, {"progress", TextOf(menu->sliderText)}};
        menus.push_back(std::move(entry));
    }
    return {{"open", map->menusParent && map->menusParent->activeInHierarchy()}, {"areas", areas}, {"menus", menus}};
}

}  // namespace

json DumpFranchiseChain(engine::Runtime& runtime) {
    json timers = json::array();
    // Timer types are listed by hand; a new one appears in the dump only after a line is added
    // here.
    AddTimers<KFCTimer>(runtime, "KFCTimer", timers);
    AddTimers<BlutosTimer>(runtime, "BlutosTimer", timers);
    AddTimers<ChickFillaTimer>(runtime, "ChickFillaTimer", timers);
    const IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    json current = nullptr;
    if (level) current = {{"name", level->CurrentSceneName}, {"buildIndex", runtime.activeScene().buildIndex()}};
    return {{"current", current}, {"timers", timers}, {"map", Map(runtime)}};
}
