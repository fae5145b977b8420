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

// One jump of an item to a point; the landing callback runs at the tween's completion.
engine::Tween& Fly(engine::SceneObject* item, const glm::vec3& to, float height = 2, float duration = 0.2f,
                   std::function<void()> onLand = {});

void PlayStackSound();
void PlayGarbageSound();
void Tutorial(int step);
void Show(engine::SceneObject* object, bool shown);
void SetCarrying(PlayerControllerManager* manager, bool carrying);   // the animator's "isCarrying"
void PlaceAt(engine::SceneObject* item, const engine::SceneObject* where);

}  // namespace carry
