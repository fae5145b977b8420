/*
 * Turns a scene document, a set of build indices or a folder of locale files into a list of
 * LoadProblem records, each with a file, a pointer and a message. CheckSceneRules flattens the
 * object tree once and hands the same list to every rule, so a rule reaches nested objects without
 * recursing itself. The rules add to one shared list and do not stop each other, so a single run
 * shows the problems of all of them. The key set that CheckLocaleFiles fills is what the tutorial
 * rule looks hint texts up in, so the locale files have to be read first for those texts to be
 * checked.
 */
#include "app/SceneRules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace {

using nlohmann::json;
using engine::LoadProblem;

// Borrows the object from the document, so the document must outlive the list and stay unchanged
// while the rules run. The pointer is kept beside it because a JSON value does not know its own
// place in the file.
struct Placed {
    const json* object;
    std::string pointer;
};

// Objects in file order, children after their parent. Depth is already bounded by the reader.
void Flatten(const json& objects, const std::string& pointer, std::vector<Placed>& out) {
    // A "children" or "objects" value of another type simply adds nothing; no problem is reported
    // here.
    if (!objects.is_array()) return;
    for (size_t i = 0; i < objects.size(); ++i) {
        const json& object = objects[i];
        // A skipped entry still uses up its index, so the pointers of later objects match their
        // positions in the file.
        if (!object.is_object()) continue;
        std::string at = pointer + "/" + std::to_string(i);
        out.push_back({&object, at});
        // The second child of the first object gets "/objects/0/children/1".
        if (auto children = object.find("children"); children != object.end()) Flatten(*children, at + "/children", out);
    }
}

// A missing or non-string prefab gives an empty string, which equals none of the names the rules
// compare with.
std::string PrefabOf(const json& object) {
    auto prefab = object.find("prefab");
    return prefab != object.end() && prefab->is_string() ? prefab->get<std::string>() : "";
}

// Objects without a usable id all give an empty string, so callers must not take that as a real
// id.
std::string IdOf(const json& object) {
    auto id = object.find("id");
    return id != object.end() && id->is_string() ? id->get<std::string>() : "";
}

// Returns a pointer into the document, or null when the parameter or a proper "params" object is
// absent. The type of the value is left for the caller to test before calling get.
const json* Param(const json& object, const char* key) {
    auto params = object.find("params");
    if (params == object.end() || !params->is_object()) return nullptr;
    auto value = params->find(key);
    return value == params->end() ? nullptr : &*value;
}

// What each kind of scene needs for play to begin; without one the game waits for ever.
const std::vector<std::string> loadingNeeds{"Initializer", "SceneLoader"};
// Names are compared exactly with the "prefab" value, and the match may sit at any depth of the
// tree.
const std::vector<std::string> franchiseNeeds{"EventManager", "IdleLevelDataManager", "PoolingManager", "GameManager",
                                              "LevelSpawner", "Player"};

// This and the next three numbers restate values kept elsewhere, so they must change together with
// them or the shelf rule judges by old figures.
constexpr int sauceStartCapacity = 8;   // StandManager::startBucketCapacity
constexpr int sauceShelfSlots = 18;     // the prefab's default
constexpr int upgraderLevels = 3;       // PayableBaseClass::upgraderTopLevel
constexpr int shelfBeyondCapacity = 2;  // a cycle's three bottles may land two beyond the capacity

void CheckNeeds(const std::vector<Placed>& objects, int buildIndex, const std::string& file, std::vector<LoadProblem>& problems) {
    // Build index 0 is the loading scene; any other index is held to the franchise list.
    const auto& needs = buildIndex == 0 ? loadingNeeds : franchiseNeeds;
    for (const std::string& need : needs) {
        bool found = std::any_of(objects.begin(), objects.end(), [&](const Placed& p) { return PrefabOf(*p.object) == need; });
        if (!found)
            problems.push_back({file, "/objects", "no object of prefab \"" + need + "\"; the scene cannot start play"});
    }
}

void CheckPrices(const std::vector<Placed>& objects, const std::string& file, std::vector<LoadProblem>& problems) {
    // Lookup is case-sensitive, so each spelling in use needs its own entry. A parameter not
    // listed here may be negative without a report.
    static const char* const amounts[] = {"changableCost", "cost", "Cost", "moneyAmount", "MoneyAmount", "ChestMoneyAmount",
                                          "process", "Process", "processAmount"};
    for (const Placed& placed : objects) {
        for (const char* key : amounts)
            if (const json* value = Param(*placed.object, key); value && value->is_number() && value->get<double>() < 0)
                problems.push_back({file, placed.pointer + "/params/" + key, "a negative amount (" + value->dump() + ")"});
        // Here "costs" is a list, so each price is tested by itself and the pointer names the
        // entry, as in "/params/costs/2".
        if (const json* costs = Param(*placed.object, "costs"); costs && costs->is_array())
            for (size_t i = 0; i < costs->size(); ++i)
                if ((*costs)[i].is_number() && (*costs)[i].get<double>() < 0)
                    problems.push_back({file, placed.pointer + "/params/costs/" + std::to_string(i),
                                        "a negative price (" + (*costs)[i].dump() + ")"});
    }
}

// Works in two passes: the first checks each tutorial step and learns how many there are, the
// second checks the objects that refer to a step by number. The passes cannot be merged, since an
// object may stand before the TutorialManager in the file.
void CheckTutorial(const std::vector<Placed>& objects, const std::set<std::string>& ids, int buildIndex,
                   const std::set<std::string>& localeKeys, const std::string& file, std::vector<LoadProblem>& problems) {
    // Stays -1 when no manager has a step list. Each index of 0 or more then fails the range test
    // below, and the message shows 0 steps.
    int steps = -1;
    for (const Placed& placed : objects) {
        if (PrefabOf(*placed.object) != "TutorialManager") continue;
        const json* list = Param(*placed.object, "tutorials");
        if (!list || !list->is_array()) continue;
        // With several managers the last list in file order sets the count, while the steps of
        // every list are checked.
        steps = int(list->size());
        for (size_t i = 0; i < list->size(); ++i) {
            const json& step = (*list)[i];
            std::string at = placed.pointer + "/params/tutorials/" + std::to_string(i);
            if (!step.is_object()) continue;   // the prefab's own check reports it
            if (auto target = step.find("target"); target != step.end() && target->is_string()) {
                std::string name = target->get<std::string>();
                // A reference is "@" followed by an id. The length test also keeps a bare "@" from
                // matching the empty string that objects without an id put into ids.
                if (name.size() < 2 || name[0] != '@' || !ids.count(name.substr(1)))
                    problems.push_back({file, at + "/target", "no object \"" + name + "\" in the scene"});
            }
            // The second step of the scene with build index 1 looks for "Tutorial.1.1".
            std::string key = "Tutorial." + std::to_string(buildIndex) + "." + std::to_string(i);
            // An empty key set turns this test off, so a scene can be checked without locale files
            // and not get a problem for each step.
            if (!localeKeys.empty() && !localeKeys.count(key))
                problems.push_back({file, at, "no text \"" + key + "\" in the locale files"});
        }
    }
    for (const Placed& placed : objects) {
        const json* tutorial = Param(*placed.object, "isTutorialObject");
        const json* index = Param(*placed.object, "TutorialIndex");
        // Only objects with isTutorialObject set to true and an integer index are held to the
        // range; the rest are passed over.
        if (!tutorial || !tutorial->is_boolean() || !tutorial->get<bool>() || !index || !index->is_number_integer()) continue;
        int step = index->get<int>();
        if (step < 0 || step >= steps)
            problems.push_back({file, placed.pointer + "/params/TutorialIndex",
                                "tutorial step " + std::to_string(step) + " is not one of the scene's " +
                                    std::to_string(std::max(steps, 0)) + " steps"});
    }
}

// A sauce stand's shelf must hold its top upgraded capacity plus the two a cycle may add beyond it.
void CheckShelves(const std::vector<Placed>& objects, const std::string& file, std::vector<LoadProblem>& problems) {
    // Filled completely before any stand is judged, because an upgrader may come before or after
    // its stand in the file.
    std::map<std::string, int> upgradeSteps;   // stand id -> capacity added at the top level
    for (const Placed& placed : objects) {
        if (PrefabOf(*placed.object) != "BucketMachineUpgrader") continue;
        const json* stand = Param(*placed.object, "standManager");
        const json* step = Param(*placed.object, "stackAmountUpgradeAmount");
        // Shorter than two characters there is no id left after the leading "@", so such an
        // upgrader is tied to no stand.
        if (!stand || !stand->is_string() || stand->get<std::string>().size() < 2) continue;
        int amount = step && step->is_number_integer() ? step->get<int>() : 0;
        // Adds rather than assigns, so several upgraders of one stand count together. A missing or
        // negative amount counts as 0 and cannot lower the capacity that the shelf must hold.
        upgradeSteps[stand->get<std::string>().substr(1)] += std::max(amount, 0) * upgraderLevels;
    }
    for (const Placed& placed : objects) {
        if (PrefabOf(*placed.object) != "stations.SauceStand") continue;
        const json* slots = Param(*placed.object, "slotCount");
        // A stand that does not set an integer slotCount is judged by the default.
        const int have = slots && slots->is_number_integer() ? slots->get<int>() : sauceShelfSlots;
        auto upgraded = upgradeSteps.find(IdOf(*placed.object));
        // An upgrade amount of 2 gives 8 + 2 * 3 = 14, which needs 16 slots and fits the default
        // 18. An amount of 3 gives 17, needs 19 and is reported on the default shelf.
        const long long top = sauceStartCapacity + (upgraded == upgradeSteps.end() ? 0 : upgraded->second);
        // The pointer names slotCount only if the file has it; otherwise it stops at "params",
        // where the value would be added.
        if (have < top + shelfBeyondCapacity)
            problems.push_back({file, placed.pointer + (slots ? "/params/slotCount" : "/params"),
                                std::to_string(have) + " shelf slots cannot hold the top upgraded capacity " + std::to_string(top) +
                                    " + " + std::to_string(shelfBeyondCapacity)});
    }
}

// Each upgrade button logs its spending under its own event_name; without one the context is the
// bare "_" + scene name, the same for every button.
void CheckUpgradeButtons(const std::vector<Placed>& objects, const std::string& file, std::vector<LoadProblem>& problems) {
    // A new kind of upgrade button has to be added here, or it is checked neither for a missing
    // name nor for a shared one.
    static const std::set<std::string> buttons{"OnHireWorker", "OnSpeedBought", "OnCapacityBought",
                                               "OnPlayerSpeed", "OnPlayerCapacity", "OnProfitMultiplier"};
    std::map<std::string, std::string> named;   // event_name -> the first button's pointer
    for (const Placed& placed : objects) {
        if (!buttons.count(PrefabOf(*placed.object))) continue;
        const json* name = Param(*placed.object, "event_name");
        if (!name || !name->is_string() || name->get<std::string>().empty()) {
            problems.push_back({file, placed.pointer + "/params", "an upgrade button without an event_name: its spending is "
                                                                  "logged under the same context as every other such button"});
            // Nameless buttons must not reach the map, where the second of them would have no name
            // to compare.
            continue;
        }
        // emplace leaves an existing entry alone, so with three buttons of one name the second and
        // third are both reported against the first.
        auto [first, added] = named.emplace(name->get<std::string>(), placed.pointer);
        if (!added)
            problems.push_back({file, placed.pointer + "/params/event_name",
                                "the event_name \"" + name->get<std::string>() + "\" of the button at " + first->second});
    }
}

// An upgrader keeps its level under its PlayerprefKey; an empty one would share the level of every other.
void CheckUpgraderKeys(const std::vector<Placed>& objects, const std::string& file, std::vector<LoadProblem>& problems) {
    // Looks at the parameter and not at the prefab: any object that has a PlayerprefKey is held to
    // the rule, and one without the parameter is passed over.
    for (const Placed& placed : objects)
        if (const json* key = Param(*placed.object, "PlayerprefKey"); key && (!key->is_string() || key->get<std::string>().empty()))
            problems.push_back({file, placed.pointer + "/params/PlayerprefKey", "an upgrader needs a key for its level"});
}

// The second-table pad is what switches ads on in its franchise, and with them the rate prompt's count.
void CheckTablePads(const std::vector<Placed>& objects, const std::string& file, std::vector<LoadProblem>& problems) {
    // Ids are stored with the "@" in front, the form the entries of unlockList have, so the two
    // compare directly.
    std::set<std::string> tables;
    for (const Placed& placed : objects)
        if (PrefabOf(*placed.object) == "stations.Table") tables.insert("@" + IdOf(*placed.object));
    // A scene without tables, such as a loading scene, has nothing for the pad to open and gets no
    // problem.
    if (tables.empty()) return;
    // One pad that lists one table of this scene is enough, so the function returns at the first
    // match. The problem after the loop is reached only when no pad matched, and it is reported
    // once for the whole scene.
    for (const Placed& placed : objects) {
        if (PrefabOf(*placed.object) != "TableUnlockerSecond") continue;
        const json* list = Param(*placed.object, "unlockList");
        if (list && list->is_array())
            for (const json& each : *list)
                if (each.is_string() && tables.count(each.get<std::string>())) return;
    }
    problems.push_back({file, "/objects", "tables, but no TableUnlockerSecond opens one: ads and the rate prompt never "
                                          "come on in this franchise"});
}

}  // namespace

// A document without "objects" leaves the list empty, so the missing prefabs are still reported,
// one problem for each. Problems come out grouped by rule in the order of the calls below, not by
// their place in the file.
std::vector<LoadProblem> CheckSceneRules(const json& document, const std::string& file, int buildIndex,
                                         const std::set<std::string>& localeKeys) {
    std::vector<LoadProblem> problems;
    std::vector<Placed> objects;
    if (auto list = document.find("objects"); list != document.end()) Flatten(*list, "/objects", objects);
    std::set<std::string> ids;
    for (const Placed& placed : objects) ids.insert(IdOf(*placed.object));
    CheckNeeds(objects, buildIndex, file, problems);
    CheckPrices(objects, file, problems);
    CheckTutorial(objects, ids, buildIndex, localeKeys, file, problems);
    CheckShelves(objects, file, problems);
    CheckUpgradeButtons(objects, file, problems);
    CheckTablePads(objects, file, problems);
    CheckUpgraderKeys(objects, file, problems);
    return problems;
}

std::vector<LoadProblem> CheckSceneSet(const std::vector<int>& buildIndices, const std::string& folder) {
    std::vector<LoadProblem> problems;
    // The set drops duplicates and sorts the indices, which the use of rbegin as the highest index
    // relies on.
    std::set<int> present(buildIndices.begin(), buildIndices.end());
    if (!present.count(0)) problems.push_back({folder, "/", "no loading scene (build index 0); the game cannot start"});
    // The test for empty must come first, since rbegin may not be dereferenced on an empty set.
    // Returning here also keeps the gap loop from doing so.
    if (present.empty() || *present.rbegin() < 1) {
        problems.push_back({folder, "/", "no franchise scene (build index 1 or more)"});
        return problems;
    }
    // For the indices 0, 1 and 4 this reports 2 and 3. The highest index is present by definition,
    // so the loop stops before it.
    for (int index = 1; index < *present.rbegin(); ++index)
        if (!present.count(index))
            problems.push_back({folder, "/", "no franchise scene for build index " + std::to_string(index) + " (the franchises run on without a gap)"});
    return problems;
}

// Adds to keys without clearing it, so the caller decides whether to start from an empty set. A
// key counts as known as soon as one file has it; the files are not compared with each other.
std::vector<LoadProblem> CheckLocaleFiles(const std::string& folder, std::set<std::string>& keys) {
    std::vector<LoadProblem> problems;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // With the error code a folder that cannot be opened gives an empty range instead of an
    // exception, and ends up as "no locale files".
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the order of the problems the same from run to
    // run.
    std::sort(files.begin(), files.end());
    if (files.empty()) problems.push_back({folder, "/", "no locale files"});
    for (const auto& path : files) {
        std::vector<LoadProblem> read;
        auto document = engine::SceneFile::Read(path.string(), read);   // the same depth limit as scenes
        problems.insert(problems.end(), read.begin(), read.end());
        // The reader's problems have been copied by now, so an unreadable file is reported and the
        // remaining files are still read.
        if (!document) continue;
        if (!document->is_object()) {
            problems.push_back({path.string(), "/", "expected an object of {\"key\": \"text\"}"});
            continue;
        }
        for (auto it = document->begin(); it != document->end(); ++it) {
            // Only keys with a text count as known, so a tutorial step whose key holds a number,
            // say, is reported as having no text.
            if (it.value().is_string())
                keys.insert(it.key());
            else
                problems.push_back({path.string(), "/" + it.key(), "expected a text, not " + std::string(it.value().type_name())});
        }
    }
    return problems;
}
