// Small helpers the carry states share: recognising a station by the layer of the body touched,
// flying an item, the stack sound and tutorial requests.
#pragma once
#include <functional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace engine {
class Tween;
}

class PlayerControllerManager;

namespace carry {

int Layer(std::string_view name);   // asserts that the game knows the name

inline bool OnLayer(const engine::Collider* other, int layer) { return other && other->gameObject()->layer == layer; }

// The station behind a trigger volume: on the volume's object or above it.
template <class T> T* StationOf(const engine::Collider* other) {
    return other ? other->gameObject()->GetComponentInParent<T>() : nullptr;
}

// One jump of an item to a point after a delay; the landing callback runs at the tween's completion.
// Without an item (an empty pool) the hand-over lands at once, so the goods still arrive.
engine::Tween* Fly(engine::SceneObject* item, const glm::vec3& to, float height, float duration,
                   std::function<void()> onLand, float delay = 0);

// A pooled copy placed at a point, ready to fly; null when the pool gave nothing.
template <class T> engine::SceneObject* Copy(T* pooled, const glm::vec3& at) {
    if (!pooled) return nullptr;
    pooled->transform()->SetPosition(at);
    return pooled->gameObject();
}

void PlayStackSound();
void PlayGarbageSound();
void Tutorial(int step);
void SetCarrying(PlayerControllerManager* manager, bool carrying);   // the animator's "isCarrying"
void PlaceAt(engine::SceneObject* item, const engine::SceneObject* where);

}  // namespace carry
