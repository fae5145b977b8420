/*
 * Gathers the running game into one JSON object. DumpState asks the writers of the game folders
 * for their parts and adds what the helpers here read from the engine: saved values, analytics,
 * texts, buttons and the current load. Stations and agents need several writers, which are tried
 * in turn on each component or object until one recognises it. The level data may be null outside
 * a franchise, so it is fetched once and passed on as a pointer.
 */
#include "app/StateDump.h"

#include <unordered_set>
#include <utility>

#include "core/IdleLevelDataManager.h"
#include "franchise/LevelStateWriter.h"
#include "core/StateWriter.h"
#include "customers/CustomersStateWriter.h"
#include "customers/DiningStateWriter.h"
#include "economy/PadsStateWriter.h"
#include "franchise/FranchiseDump.h"
#include "monetization/OffersDump.h"
#include "monetization/RewardsDump.h"
#include "platform/Runtime.h"
#include "platform/navigation/NavAgent.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/Services.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerStateWriter.h"
#include "stations/StationsStateWriter.h"
#include "tutorial/TutorialStateWriter.h"
#include "workers/WorkersStateWriter.h"

using nlohmann::json;
using state::ForEachLiveObject;
using state::ForEachObject;
using state::Round;
using state::Vec;

namespace {

// Save, analytics, texts

json ToJson(const engine::AnalyticsValue& value) {
    // The generic lambda lets json pick its own type for whichever alternative is held, so
    // numbers, for example, do not turn into strings.
    return std::visit([](const auto& v) { return json(v); }, value);
}

// Keys come out sorted, since a json object orders them itself; the order of the store does not
// show in the dump.
json SavedValues() {
    json save = json::object();
    for (const engine::PrefEntry& entry : engine::Prefs::Store().All()) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // A value of no type becomes null, so the key still shows. Floats are the only
                // type rounded; the others go in as they are stored.
                if constexpr (std::is_same_v<T, std::monostate>) save[entry.key] = nullptr;
                else if constexpr (std::is_same_v<T, float>) save[entry.key] = Round(v, 4);
                else save[entry.key] = v;
            },
            entry.value);
    }
    return save;
}

}  // namespace

// Lies outside the unnamed namespace because the header offers it on its own; DumpState uses the
// same function, so both give the same events.
json DumpAnalytics() {
    json events = json::array();
    for (const engine::AnalyticsEvent& event : engine::Services::Analytics().Events()) {
        json properties = json::array();
        // Each property becomes a two-element array, [key, value], not an object member. That
        // keeps the order in which the event holds them and would keep a repeated key as well.
        for (const auto& [key, value] : event.properties) properties.push_back({key, ToJson(value)});
        events.push_back({{"name", event.name}, {"frame", event.frame}, {"properties", properties}});
    }
    return events;
}

namespace {

json UiTexts(engine::Runtime& runtime) {
    json texts = json::object();
    ForEachLiveObject(runtime, [&](engine::SceneObject& object) {
        // Empty and inactive texts are left out. The path is the key, so if two objects share a
        // path the later one replaces the earlier.
        if (auto* text = object.GetComponent<engine::Text>(); text && text->isActiveAndEnabled() && !text->text.empty())
            texts[object.Path()] = text->text;
    });
    return texts;
}

// A scene load under way, or one that failed and left the game where it was.
json Loading() {
    // Holding the shared pointer keeps the load alive while its fields are read.
    std::shared_ptr<engine::AsyncLoad> load = engine::SceneManager::Instance().currentLoad();
    if (!load) return nullptr;
    json problems = json::array();
    for (const engine::LoadProblem& problem : load->problems) problems.push_back(problem.ToString());
    return {{"buildIndex", load->buildIndex}, {"progress", Round(load->progress, 2)}, {"failed", load->failed}, {"problems", problems}};
}

// Buttons

// The label is the first text under the button, as it is drawn.
json Buttons(engine::Runtime& runtime) {
    json buttons = json::array();
    ForEachLiveObject(runtime, [&](engine::SceneObject& object) {
        const auto* button = object.GetComponent<engine::Button>();
        // A button that is shown but cannot be pressed is still listed, with "interactable" false;
        // only inactive ones are dropped.
        if (!button || !button->isActiveAndEnabled()) return;
        const auto* label = object.GetComponentInChildren<engine::Text>();
        // A null label means there is no text under the button, which differs from a text that is
        // empty.
        buttons.push_back({{"path", object.Path()},
                           {"interactable", button->IsInteractable()},
                           {"label", label ? json(label->text) : json(nullptr)}});
    });
    return buttons;
}

// Stations

// Each folder writes the stations of its own classes.
bool WriteStation(const engine::Component& component, json& entry) {
    // The second writer is tried only if the first does not know the component. The dining part is
    // added to an entry that one of them accepted, so it cannot make a station by itself.
    if (!WriteStationState(component, entry) && !WriteCustomersStation(component, entry)) return false;
    WriteDiningState(component, entry);
    return true;
}

// Collects station entries without repeats. A station belongs to the first Add that accepts it, so
// the registered ones have to be added before the scan of all objects; otherwise they would be
// listed with "registered" false.
class StationList {
public:
    void Add(const engine::Component* station, bool registered) {
        // The order of the tests matters: the station and its object must exist before destroyed()
        // can be asked.
        if (!station || !station->gameObject() || station->gameObject()->destroyed() || seen.count(station)) return;
        json entry = {{"path", station->gameObject()->Path()},
                      {"active", station->isActiveAndEnabled()},
                      {"registered", registered}};
        // The scan offers every component of every object, so most calls are expected to end here,
        // with the half-filled entry thrown away.
        if (!WriteStation(*station, entry)) return;
        seen.insert(station);
        list.push_back(std::move(entry));
    }

    // Moves the list out, so it is meant as the last call on the object.
    json Take() { return std::move(list); }

private:
    std::unordered_set<const engine::Component*> seen;
    json list = json::array();
};

// The registries' stations in registry order, then the ones no registry holds now (mostly the
// hidden ones a pad will show), in scene order.
json Stations(engine::Runtime& runtime, const IdleLevelDataManager* level) {
    StationList stations;
    if (level)
        for (const engine::Component* station : RegisteredStations(*level)) stations.Add(station, true);
    // Goes over ForEachObject, unlike the texts, buttons and agents, which use ForEachLiveObject,
    // because hidden stations belong in the list.
    ForEachObject(runtime, [&](const engine::SceneObject& object) {
        for (const auto& component : object.components()) stations.Add(component.get(), false);
    });
    return stations.Take();
}

// Player and agents

json Player(engine::Runtime& runtime) {
    // The writer's answer is preferred; null from it means there is no player state to write, and
    // the search by tag follows.
    if (json player = WritePlayerState(); !player.is_null()) return player;
    // Outside a franchise (the loading scene) the character, if any, has no controller yet.
    json found = nullptr;
    ForEachLiveObject(runtime, [&](engine::SceneObject& object) {
        // The visit cannot be stopped early, so the null test keeps the first tagged object and
        // ignores later ones.
        if (found.is_null() && object.tag == "Player") found = {{"path", object.Path()}, {"position", Vec(object.transform()->position())}};
    });
    return found;
}

json Agents(engine::Runtime& runtime) {
    json agents = json::array();
    ForEachLiveObject(runtime, [&](engine::SceneObject& object) {
        json entry;
        // Customers are asked first, then workers, and an object gives at most one entry. The
        // plain agent branch runs only when both decline, so a customer with a NavAgent is not
        // listed twice.
        if (WriteCustomersAgent(object, entry) || WriteWorkerAgent(object, entry)) {
            agents.push_back(std::move(entry));
        } else if (const auto* agent = object.GetComponent<engine::NavAgent>(); agent && agent->isActiveAndEnabled()) {
            agents.push_back({{"kind", "agent"},
                              {"path", object.Path()},
                              {"id", object.GetInstanceID()},
                              {"position", Vec(object.transform()->position())},
                              {"remainingDistance", Round(agent->remainingDistance(), 2)}});
        }
    });
    return agents;
}

}  // namespace

// The order of the assignments does not reach the output, because json sorts the keys. A change to
// the shape of a part should go with a new stateDumpVersion, since readers check that number
// first.
json DumpState(engine::Runtime& runtime) {
    const IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    json dump;
    dump["version"] = stateDumpVersion;
    dump["frame"] = engine::Time::FrameCount();
    dump["gameTime"] = Round(engine::Time::NowPrecise());
    dump["scene"] = {{"name", runtime.activeScene().name()}, {"buildIndex", runtime.activeScene().buildIndex()}};
    dump["loading"] = Loading();
    dump["wallet"] = WriteWalletState(level);
    dump["franchise"] = WriteFranchiseState(level);
    dump["chain"] = DumpFranchiseChain(runtime);
    dump["save"] = SavedValues();
    dump["analytics"] = DumpAnalytics();
    dump["ui"] = UiTexts(runtime);
    dump["buttons"] = Buttons(runtime);
    dump["tutorial"] = WriteTutorialState();
    dump["player"] = Player(runtime);
    dump["agents"] = Agents(runtime);
    dump["stations"] = Stations(runtime, level);
    dump["pads"] = WritePadsState(runtime, level);
    dump["offers"] = OffersDump();
    dump["rewards"] = DumpRewards(runtime);
    return dump;
}
