// A level with the hub, the game manager, the level data and the sound manager built from its
// prefab, and helpers to read what the audio and haptics recorders heard.
#pragma once
#include <memory>
#include <string>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/GamePrefabs.h"
#include "core/IdleLevelDataManager.h"
#include "franchise/FranchiseProgress.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/data/Prefab.h"
#include "platform/effects/Haptics.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "presentation/SoundManager.h"

namespace sound_test {

inline void RegisterPrefabsOnce() {
    static bool done = false;
    if (!done) RegisterGamePrefabs();
    done = true;
}

struct SoundWorld {
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    GameManager* game = nullptr;
    IdleLevelDataManager* level = nullptr;
    SoundManager* sound = nullptr;

    explicit SoundWorld(bool withCustomerLine = false) {
        RegisterPrefabsOnce();
        engine::Scene& scene = runtime->NewActiveScene("Harbor", 1);
        scene.CreateObject("EventManager")->AddComponent<EventManager>();
        game = scene.CreateObject("GameManager")->AddComponent<GameManager>();
        engine::SceneObject* levelObject = scene.CreateObject("LevelData");
        level = levelObject->AddComponent<IdleLevelDataManager>();
        level->gameObject()->AddComponent<FranchiseProgress>();
        level->CurrentSceneName = "Harbor";
        level->moneyText = scene.CreateObject("MoneyText", levelObject->transform())->AddComponent<engine::Text>();
        level->ticketText = scene.CreateObject("TicketText", levelObject->transform())->AddComponent<engine::Text>();
        // A counter stands in for the level's customer line; only its presence matters here.
        if (withCustomerLine) level->currentCustomerManagers.push_back(nullptr);
        sound = engine::Instantiate({"SoundManager"})->GetComponent<SoundManager>();
        engine::Haptics::SetEnabled(true);
        Frames(1);
        Audio().Clear();
        if (auto* felt = engine::Haptics::recording()) felt->Clear();
    }

    void Frames(int count) { runtime->StepFrames(count, 1.0f / 60); }
    engine::RecordingAudioOutput& Audio() { return *engine::AudioSystem::Current().recording(); }
    long Taps() { return engine::Haptics::recording()->CountOf(engine::HapticImpact::Light); }
};

}  // namespace sound_test
