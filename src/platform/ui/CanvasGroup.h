// CanvasGroup: fades and locks a whole branch of widgets. Alphas multiply down the hierarchy; a group
// that is not interactable makes every widget below it not interactable; one that does not block
// raycasts lets pointers through everything below it.
#pragma once
#include "platform/scene/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    // The product of the alphas of every active group on the object and above it.
    static float EffectiveAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool BlocksRaycasts(const SceneObject& object);

    float alpha = 1;              // read clamped to 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
