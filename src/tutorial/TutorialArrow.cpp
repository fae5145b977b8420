/*
 * Lets a collider on the player's layer collect the arrow once it is armed. Each activation clears
 * isPlayerIn and starts the delay that sets it, so the flag means "armed", not that the player is
 * inside. Collecting hides the arrow and its panel first, then tells the event hub and clears the
 * saved reminder.
 */
#include "tutorial/TutorialArrow.h"

#include "core/EventManager.h"
#include "platform/data/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialText.h"

void TutorialArrow::ToggleCollider(bool isEnabled) {
    if (!col) col = GetComponent<engine::BoxCollider>();   // the arrow may not have been shown yet
    if (col) col->SetEnabled(isEnabled);
}

void TutorialArrow::OnCreate() { col = GetComponent<engine::BoxCollider>(); }

void TutorialArrow::OnStart() { nLayerPlayer = engine::Layers::ToIndex("Player"); }

void TutorialArrow::OnActivate() {
    isPlayerIn = false;
    StartRoutine(ArmLater());
}

void TutorialArrow::OnDeactivate() { isPlayerIn = false; }

// A player already standing where the arrow appears does not collect it at once.
engine::Routine TutorialArrow::ArmLater() {
    co_await engine::Seconds(armDelay);
    isPlayerIn = true;
}

bool TutorialArrow::IsPlayer(const engine::Collider* other) const {
    // nLayerPlayer is -1 until OnStart has run, and a negative index matches no collider.
    return other && nLayerPlayer >= 0 && other->gameObject()->layer == nLayerPlayer;
}

void TutorialArrow::OnTriggerEnter(engine::Collider* other) {
    // An entry refused during the delay is not remembered; arming by itself collects nothing.
    if (!IsPlayer(other) || !isPlayerIn) return;
    gameObject()->SetActive(false);
    if (textPanel) textPanel->gameObject()->SetActive(false);
    if (auto* hub = EventManager::Instance()) hub->PlayerReachedArrow();
    if (auto* tutorial = TutorialManager::Instance()) tutorial->ResetReminder();
    if (auto* hub = EventManager::Instance()) hub->OnTutorialFinish(transform());
}
