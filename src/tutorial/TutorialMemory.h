// TutorialMemory: remembers the position and name of a tutorial object across runs.
//
// Saved: "TutorialmemoryKey" (0/1), "TutorialTransformX", "TutorialTransformY", "TutorialTransformZ",
// "TutorialNameMessage".
#pragma once
#include <memory>
#include <string>

#include "platform/scene/SceneSingleton.h"
#include "tutorial/TutorialMemorySO.h"

namespace engine {
class Transform;
}

class TutorialMemory : public engine::SceneSingleton<TutorialMemory> {
public:
    // The flag that says whether the other four keys hold a remembered object.
    static constexpr const char* TutorialmemoryKey = "TutorialmemoryKey";
    static constexpr const char* positionXKey = "TutorialTransformX";
    static constexpr const char* positionYKey = "TutorialTransformY";
    static constexpr const char* positionZKey = "TutorialTransformZ";
    static constexpr const char* nameKey = "TutorialNameMessage";

    // A null transform changes nothing. The pointer it stores lasts for this run only; after a
    // restart just the position and name come back.
    void SetTutorialObject(engine::Transform* tutorialTransform, const std::string& tutorialName);
    void ResetTutorialObject();

    // SetTutorialObject and OnStart use it without a check, so a replacement must not be null.
    std::shared_ptr<TutorialMemorySO> tutorialMemorySO = std::make_shared<TutorialMemorySO>();

protected:
    void OnStart() override;
};
