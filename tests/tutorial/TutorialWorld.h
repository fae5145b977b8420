// A franchise level in code for the tutorial: the hub, the level data, a tutorial manager with a
// list of steps whose targets wait hidden, its arrow and hint label, and a player body to walk into
// volumes. Restart builds the level again over the same preferences store, as a new run would.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/GamePrefabs.h"
#include "core/IdleLevelDataManager.h"
#include "franchise/FranchiseProgress.h"
#include "platform/Runtime.h"
#include "platform/data/Layers.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialText.h"

namespace tutorial_test {

inline void RegisterPrefabsOnce() {
    static bool done = false;
    if (!done) RegisterGamePrefabs();
    done = true;
}

// Remembers what the hub said about the tutorial.
class TutorialListener : public engine::Component {
public:
    std::vector<engine::Transform*> started;
    std::vector<engine::Transform*> ended;
    void Started(engine::Transform* target) { started.push_back(target); }
    void Ended(engine::Transform* arrow) { ended.push_back(arrow); }

protected:
    void OnActivate() override {
        EventManager::Instance()->OnTutorial.Subscribe(this, &TutorialListener::Started);
        EventManager::Instance()->OnTutorialEnd.Subscribe(this, &TutorialListener::Ended);
    }
    void OnDeactivate() override {
        if (EventManager* hub = EventManager::Instance()) {
            hub->OnTutorial.Unsubscribe(this, &TutorialListener::Started);
            hub->OnTutorialEnd.Unsubscribe(this, &TutorialListener::Ended);
        }
    }
};

// How each step of the list is made; the rest of a step keeps the record's defaults.
struct StepFlags {
    bool isCamDynamic = false;
    bool isOnlyText = false;
    bool isLoadable = false;
    bool isTimedTutorial = false;
    float timeToShow = 0;
    bool isTutorialColliderEnabled = true;
    float hideAfter = 0;
};

struct TutorialWorld {
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    EventManager* hub = nullptr;
    IdleLevelDataManager* level = nullptr;
    TutorialManager* tutorial = nullptr;
    TutorialArrow* arrow = nullptr;
    TutorialText* panel = nullptr;
    engine::Text* hint = nullptr;
    TutorialListener* listener = nullptr;
    std::vector<engine::SceneObject*> targets;

    // A level played before (the level data's own first-run request of step 0 stays out of the way)
    // unless firstRun is set.
    explicit TutorialWorld(int stepCount = 30, int buildIndex = 1, std::vector<StepFlags> stepFlags = {}, bool firstRun = false) {
        RegisterPrefabsOnce();
        if (!firstRun) engine::Prefs::SetInt("FirstTimeEnter", 1);
        Build(stepCount, buildIndex, std::move(stepFlags));
    }

    // The level as a run finds it; nothing is shown until the next frame starts the manager.
    void Build(int stepCount, int buildIndex = 1, std::vector<StepFlags> stepFlags = {}) {
        runtime->NewActiveScene("Harbor", buildIndex);
        hub = Object("EventManager")->AddComponent<EventManager>();
        level = Object("LevelData")->AddComponent<IdleLevelDataManager>();
        level->gameObject()->AddComponent<FranchiseProgress>();
        level->CurrentSceneName = "Harbor";
        listener = Object("Listener")->AddComponent<TutorialListener>();
        engine::SceneObject* panelObject = Object("Panel", nullptr, false);
        panel = panelObject->AddComponent<TutorialText>();
        engine::SceneObject* hintObject = Object("Hint", panelObject, false);
        hint = hintObject->AddComponent<engine::Text>();
        engine::SceneObject* arrowObject = Object("Arrow", nullptr, false);
        auto* volume = arrowObject->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->size = {1.6f, 2, 1.6f};
        arrow = arrowObject->AddComponent<TutorialArrow>();
        arrow->textPanel = panel;
        engine::SceneObject* managerObject = Object("Tutorial", nullptr, false);
        tutorial = managerObject->AddComponent<TutorialManager>();
        tutorial->tutorialArrow = arrow;
        tutorial->tutorialText = hint;
        targets.clear();
        for (int i = 0; i < stepCount; ++i) {
            engine::SceneObject* target = Object("Target" + std::to_string(i), nullptr, false);
            target->transform()->SetPosition({float(i) * 3, 0, 10});
            targets.push_back(target);
            const StepFlags flags = size_t(i) < stepFlags.size() ? stepFlags[size_t(i)] : StepFlags{};
            Tutorial step;
            step.tutorialTransform = target->transform();
            step.tutorialText = "Step" + std::to_string(i);
            step.isCamDynamic = flags.isCamDynamic;
            step.isOnlyText = flags.isOnlyText;
            step.isLoadable = flags.isLoadable;
            step.isTimedTutorial = flags.isTimedTutorial;
            step.timeToShow = flags.timeToShow;
            step.isTutorialColliderEnabled = flags.isTutorialColliderEnabled;
            step.hideAfter = flags.hideAfter;
            tutorial->tutorials.push_back(step);
        }
        managerObject->SetActive(true);
    }

    engine::SceneObject* Object(std::string name, engine::SceneObject* parent = nullptr, bool active = true) {
        return runtime->activeScene().CreateObject(std::move(name), parent ? parent->transform() : nullptr, active);
    }

    // A body on the layer "Player" standing at a point.
    engine::SceneObject* Player(glm::vec3 at) {
        engine::SceneObject* object = Object("Player");
        object->layer = engine::Layers::ToIndex("Player");
        object->transform()->SetPosition(at);
        object->AddComponent<engine::Body>()->isKinematic = true;
        object->AddComponent<engine::BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
        return object;
    }

    static void SaveProgress(int index, int buildIndex = 1) {
        engine::Prefs::SetInt(std::string(TutorialManager::tutorialProgressKey) + std::to_string(buildIndex), index);
    }
    static int SavedProgress(int buildIndex = 1) {
        return engine::Prefs::GetInt(std::string(TutorialManager::tutorialProgressKey) + std::to_string(buildIndex), -100);
    }

    // Requests a step and waits long enough for it to run.
    void Request(int index) {
        tutorial->StartTutorial(index);
        Seconds(0.2f);
    }

    void Frames(int count) { runtime->StepFrames(count, 1.0f / 60); }
    void Seconds(float seconds) { runtime->StepSeconds(seconds, 1.0f / 60); }
};

inline std::vector<engine::AnalyticsEvent> StepRecords() {
    std::vector<engine::AnalyticsEvent> found;
    for (const engine::AnalyticsEvent& event : engine::Services::Analytics().Events())
        if (event.name == TutorialManager::analyticsEventName) found.push_back(event);
    return found;
}

template <class T> T Property(const engine::AnalyticsEvent& event, const std::string& key, T fallback) {
    const engine::AnalyticsValue* value = event.properties.Find(key);
    if (!value) return fallback;
    if constexpr (std::is_same_v<T, int>) {
        return std::holds_alternative<int64_t>(*value) ? int(std::get<int64_t>(*value)) : fallback;
    } else {
        return std::holds_alternative<T>(*value) ? std::get<T>(*value) : fallback;
    }
}

}  // namespace tutorial_test
