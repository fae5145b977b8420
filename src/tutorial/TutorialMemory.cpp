/*
 * Keeps the remembered object in two places: Prefs for the next run and tutorialMemorySO for this
 * one. SetTutorialObject writes both; OnStart copies the saved values back only when the saved
 * flag is 1.
 */
#include "tutorial/TutorialMemory.h"

#include "platform/prefs/Prefs.h"
#include "platform/scene/Transform.h"

using engine::Prefs;

void TutorialMemory::SetTutorialObject(engine::Transform* tutorialTransform, const std::string& tutorialName) {
    if (!tutorialTransform) return;
    const glm::vec3 position = tutorialTransform->position();
    Prefs::SetInt(TutorialmemoryKey, 1);
    Prefs::SetFloat(positionXKey, position.x);
    Prefs::SetFloat(positionYKey, position.y);
    Prefs::SetFloat(positionZKey, position.z);
    Prefs::SetString(nameKey, tutorialName);
    tutorialMemorySO->lastTutorialObject = tutorialTransform;
    tutorialMemorySO->LastTutorialName = tutorialName;
}

// Clears the flag alone; the position and name stay saved, but OnStart then skips them.
void TutorialMemory::ResetTutorialObject() { Prefs::SetInt(TutorialmemoryKey, 0); }

void TutorialMemory::OnStart() {
    if (Prefs::GetInt(TutorialmemoryKey, 0) != 1) return;
    tutorialMemorySO->rememberedPosition = {Prefs::GetFloat(positionXKey), Prefs::GetFloat(positionYKey), Prefs::GetFloat(positionZKey)};
    tutorialMemorySO->LastTutorialName = Prefs::GetString(nameKey);
}
