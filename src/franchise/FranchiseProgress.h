// FranchiseProgress: the franchise's progress bar, its level and its completion, kept beside the
// level data it serves (same object). Pads report progress through the level data, which hands on
// to this.
//
// Saved keys: "Process" + scene name (progress, 0..1), scene name + "Level", the scene name itself
// (completed); reads "TotalCustomer" + build index for the completion record.
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "core/LevelProgress.h"
#include "franchise/FranchiseSave.h"
#include "platform/events/Subscriptions.h"
#include "platform/scene/SceneSingleton.h"

class IdleLevelDataManager;

class FranchiseProgress : public engine::SceneSingleton<FranchiseProgress>, public LevelProgress {
public:
    void Process(int n, engine::Transform* unlockedWorldPosition) override;
    void FranchiseCompleted() override;
    void EndFranchise() override;
    void RepairCompletion() override;
    void DisableSlider() override;
    void LoadUnlockersByLevel(int level) override;
    void LoadProgress() override;
    void LoadLevel() override;
    void OnWorkerBought(float x);

    // The saved keys of the scene `sceneName`, for those who only read them.
    static std::string ProcessKey(const std::string& sceneName) { return franchise_save::ProcessKey(sceneName); }
    static std::string LevelKey(const std::string& sceneName) { return sceneName + "Level"; }
    static float SavedProgress(const std::string& sceneName);   // 0 for a value that is not finite
    static int SavedLevel(const std::string& sceneName);        // 0 for a negative value
    static bool IsCompleted(const std::string& sceneName);
    // For tools that finish a franchise outright (unlock-all).
    static void SaveFinished(const std::string& sceneName, int level);

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    IdleLevelDataManager* Data() const;
    engine::Routine GetSliderEffect(float n);
    engine::Routine DisableSliderRoutine();
    void RecordCompletion();
    void ShowEndMarkerAtFirstOpenPad();
    void OpenDoors();
    void FadeSlider(float alpha);
    void FlyStars(glm::vec2 screenPoint);
    void ShowLevelCaption(int level);
    std::string SceneName() const;

    IdleLevelDataManager* data = nullptr;
    engine::RoutineHandle sliderRoutine;
    engine::Subscriptions subscriptions;
};
