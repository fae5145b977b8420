/*
 * On start the number of completed names becomes the index of the current area. Marker, particles
 * and camera go to that area, then the bridges and lockers at lower indices are opened and hidden.
 * The scene's lists are matched by position, so they must share one order.
 */
#include "franchise/LoadSceneMapManager.h"

#include <algorithm>

#include "core/LoadSceneCamera.h"
#include "franchise/FranchiseSave.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/render/Look.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

// A bridge drawn in the world takes the open look; one drawn on the screen takes its colour.
void LoadSceneMapManager::OpenBridge(engine::SceneObject& bridge) const {
    if (auto* image = bridge.GetComponent<engine::Image>()) {
        engine::LookData open;
        // If the look cannot be parsed, the image keeps the colour it has.
        if (engine::LookTable::Parse(unLockedRenderer, open, nullptr)) image->color = open.color;
        return;
    }
    engine::LookTable::Attach(bridge, unLockedRenderer);
}

int LoadSceneMapManager::CurrentIndex() const {
    int completed = int(std::count_if(sceneNames.begin(), sceneNames.end(), franchise_save::IsCompleted));
    // With five areas, 2 completed gives index 2 and 5 completed gives 4. The size is cast before
    // subtracting, so an empty list gives -1, which LoadMap turns away, instead of a huge unsigned
    // number.
    return std::min(completed, int(areas.size()) - 1);
}

void LoadSceneMapManager::LoadMap() {
    int index = CurrentIndex();
    if (index < 0) return;   // no areas to show
    engine::SceneObject* area = areas[size_t(index)];
    if (area) {
        glm::vec3 at = area->transform()->position();
        if (locationObject) locationObject->transform()->SetPosition(at);
        if (showParticle) {
            showParticle->transform()->SetPosition(at);
            if (auto* effect = showParticle->GetComponent<engine::ParticleEffect>()) effect->Play();
        }
        if (loadSceneCamera) loadSceneCamera->ZoomOut(area->transform());
    }
    // Index 2 opens entries 0 and 1 and leaves entry 2 alone. The lists may be shorter than areas
    // or hold nulls.
    for (int i = 0; i < index; ++i) {
        if (size_t(i) < lockedBridges.size() && lockedBridges[size_t(i)]) OpenBridge(*lockedBridges[size_t(i)]);
        if (size_t(i) < lockers.size() && lockers[size_t(i)]) lockers[size_t(i)]->SetActive(false);
    }
}

void LoadSceneMapManager::OnStart() { LoadMap(); }
