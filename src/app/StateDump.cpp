#include "app/StateDump.h"

#include <cmath>

#include "platform/Runtime.h"
#include "platform/navigation/NavAgent.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Scene.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/Services.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

using nlohmann::json;

namespace {

// Rounded so that dumps compare cleanly across runs.
double Round(double value, double unit = 1e-3) { return std::round(value / unit) * unit; }

json Vec(const glm::vec3& v) { return json::array({Round(v.x), Round(v.y), Round(v.z)}); }

json ToJson(const engine::AnalyticsValue& value) {
    return std::visit([](const auto& v) { return json(v); }, value);
}

json SavedValues() {
    json save = json::object();
    for (const engine::PrefEntry& entry : engine::Prefs::Store().All()) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>) save[entry.key] = nullptr;
                else if constexpr (std::is_same_v<T, float>) save[entry.key] = std::isfinite(v) ? json(Round(v, 1e-4)) : json(nullptr);
                else save[entry.key] = v;
            },
            entry.value);
    }
    return save;
}

json AnalyticsEvents() {
    json events = json::array();
    for (const engine::AnalyticsEvent& event : engine::Services::Analytics().Events()) {
        json properties = json::array();
        for (const auto& [key, value] : event.properties) properties.push_back({key, ToJson(value)});
        events.push_back({{"name", event.name}, {"frame", event.frame}, {"properties", properties}});
    }
    return events;
}

template <class Visit> void ForEachLiveObject(engine::Runtime& runtime, Visit visit) {
    for (engine::Scene* scene : {&runtime.activeScene(), &runtime.persistentScene()})
        for (const auto& object : scene->objects())
            if (!object->destroyed() && object->activeInHierarchy()) visit(*object);
}

json UiTexts(engine::Runtime& runtime) {
    json texts = json::object();
    ForEachLiveObject(runtime, [&](engine::SceneObject& object) {
        if (auto* text = object.GetComponent<engine::Text>(); text && text->isActiveAndEnabled() && !text->text.empty())
            texts[object.Path()] = text->text;
    });
    return texts;
}

json Agents(engine::Runtime& runtime, json& player) {
    json agents = json::array();
    ForEachLiveObject(runtime, [&](engine::SceneObject& object) {
        if (object.tag == "Player") player = {{"path", object.Path()}, {"position", Vec(object.transform()->position())}};
        auto* agent = object.GetComponent<engine::NavAgent>();
        if (!agent || !agent->isActiveAndEnabled()) return;
        agents.push_back({{"path", object.Path()},
                          {"position", Vec(object.transform()->position())},
                          {"remainingDistance", Round(agent->remainingDistance(), 0.01)}});
    });
    return agents;
}

}  // namespace

json DumpState(engine::Runtime& runtime) {
    json dump;
    dump["version"] = stateDumpVersion;
    dump["frame"] = engine::Time::FrameCount();
    dump["gameTime"] = Round(engine::Time::NowPrecise());
    dump["scene"] = {{"name", runtime.activeScene().name()}, {"buildIndex", runtime.activeScene().buildIndex()}};
    dump["wallet"] = {{"money", engine::Prefs::GetInt("Money")}, {"tickets", engine::Prefs::GetInt("TicketCount")}};
    dump["save"] = SavedValues();
    dump["analytics"] = AnalyticsEvents();
    dump["ui"] = UiTexts(runtime);
    json player = nullptr;
    dump["agents"] = Agents(runtime, player);
    dump["player"] = player;
    return dump;
}
