/*
 * Packs bottles into a package and lets them go again. Each bottle becomes a child of the package
 * at the next place, and bottleCounter serves both as the count and as the index of that place.
 * Releasing detaches and switches off the bottles, then the package itself, and activation starts
 * the count again from empty.
 */
#include "customers/Package.h"

#include "core/PoolingManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "stations/Bottle.h"

namespace {

constexpr float placeJumpHeight = 2, placeTime = 0.1f;

// Four places in a 2 x 2 square, for a package whose scene gave fewer.
constexpr glm::vec3 fallbackPlaces[Package::capacity] = {{-0.15f, 0.1f, -0.15f}, {0.15f, 0.1f, -0.15f},
                                                          {-0.15f, 0.1f, 0.15f}, {0.15f, 0.1f, 0.15f}};

}  // namespace

bool Package::RegsiterBottle(Bottle* bottle) { return Place(bottle, true); }

bool Package::RegsiterBottleInstant(Bottle* bottle) { return Place(bottle, false); }

void Package::Fill(int count) {
    PoolingManager* pools = PoolingManager::Instance();
    if (!pools) return;
    // Stops at whichever comes first, the count or a full package: with room for 4 and 3 inside,
    // Fill(4) adds one bottle.
    for (int i = 0; i < count && !isFull(); ++i) {
        Bottle* bottle = pools->GetBottle();
        if (!bottle) return;
        RegsiterBottleInstant(bottle);
        bottle->transform()->SetLocalScale(glm::vec3(1));
    }
}

void Package::ReleaseChildBottles() {
    for (engine::SceneObject*& bottle : bottles) {
        // A place may still name a bottle of an earlier use that has since gone elsewhere.
        if (bottle && bottle->transform()->parent() == transform()) {
            // A tween still running would go on moving the bottle after it has left the package.
            engine::Tweens::KillTarget(bottle);
            bottle->transform()->SetParent(nullptr);
            bottle->SetActive(false);
        }
        bottle = nullptr;
    }
    bottleCounter = 0;
    transform()->SetParent(nullptr);
    gameObject()->SetActive(false);
}

// Only the record is cleared here; bottles named in it are neither detached nor switched off.
void Package::OnActivate() {
    bottleCounter = 0;
    bottles.fill(nullptr);
}

// Returns whether the package is full after the call. A full package refuses the bottle and leaves
// it untouched, yet still returns true.
bool Package::Place(Bottle* bottle, bool animated) {
    if (!bottle || isFull()) return isFull();
    engine::Transform* item = bottle->transform();
    engine::Tweens::KillTarget(bottle->gameObject());   // it may still be landing on the waiting stack
    item->SetParent(transform());
    glm::vec3 place = PlaceLocalPosition(bottleCounter);
    if (animated) {
        engine::Tweens::LocalJump(item, place, placeJumpHeight, 1, placeTime);
        engine::Tweens::LocalRotate(item, stackRotation, placeTime);
    } else {
        item->SetLocalPosition(place);
    }
    bottles[size_t(bottleCounter)] = bottle->gameObject();
    ++bottleCounter;
    return bottleCounter == capacity;
}

glm::vec3 Package::PlaceLocalPosition(int place) const {
    // The choice is made for each place: if the scene set only the first two, places 2 and 3 come
    // from the fallback square.
    if (size_t(place) < JuicePositions.size() && JuicePositions[size_t(place)]) return JuicePositions[size_t(place)]->localPosition();
    return fallbackPlaces[place];
}
