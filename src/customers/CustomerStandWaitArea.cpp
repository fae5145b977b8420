#include "customers/CustomerStandWaitArea.h"

#include "customers/CustomerManager.h"
#include "customers/TriggerBodies.h"
#include "platform/data/Layers.h"
#include "tutorial/TutorialManager.h"

namespace {
constexpr int leftWaitAreaStep = 12;
}

void CustomerStandWaitArea::OnStart() { nLayerPlayer = engine::Layers::ToIndex(strTagPlayer); }

bool CustomerStandWaitArea::IsPlayer(const engine::Collider* other) const { return IsBodyOnLayer(other, nLayerPlayer); }

void CustomerStandWaitArea::OnTriggerEnter(engine::Collider* other) {
    if (manager && IsPlayer(other)) manager->PlayerIn();
}

void CustomerStandWaitArea::OnTriggerExit(engine::Collider* other) {
    if (!manager || !IsPlayer(other)) return;
    manager->PlayerOut();
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->StartTutorial(leftWaitAreaStep);
}
