// A franchise level in code: the hub, the level data with its counters and progress bar, built in a
// scene of a given name and build index. Load runs on the first frame.
#pragma once
#include "CoreWorld.h"
#include "core/EventManager.h"
#include "core/IdleLevelDataManager.h"
#include "franchise/FranchiseProgress.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace core_test {

struct LevelDataWorld : CoreWorld {
    EventManager* hub = nullptr;
    IdleLevelDataManager* data = nullptr;

    // Builds the level; the level data is not yet loaded (that happens on the next frame).
    IdleLevelDataManager& Build(int buildIndex = 1, std::string sceneName = "Harbor") {
        NewScene(sceneName, buildIndex);
        hub = Object("EventManager")->AddComponent<EventManager>();
        engine::SceneObject* object = Object("LevelData");
        data = object->AddComponent<IdleLevelDataManager>();
        data->gameObject()->AddComponent<FranchiseProgress>();
        data->CurrentSceneName = sceneName;
        data->moneyText = Object("MoneyText", object)->AddComponent<engine::Text>();
        data->ticketText = Object("TicketText", object)->AddComponent<engine::Text>();
        engine::SceneObject* bar = Object("Bar", object);
        data->slider = bar->AddComponent<engine::Slider>();
        data->sliderCanvasGroup = bar->AddComponent<engine::CanvasGroup>();
        data->sliderValueAmount = Object("Caption", bar)->AddComponent<engine::Text>();
        return *data;
    }

    IdleLevelDataManager& Load(int buildIndex = 1, std::string sceneName = "Harbor") {
        Build(buildIndex, std::move(sceneName));
        Frames(1);
        return *data;
    }
};

}  // namespace core_test
