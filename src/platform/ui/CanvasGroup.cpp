/*
 * Answers each query by walking from the object itself up through its parents and folding the
 * active groups it meets into one result. Each fold starts from its neutral value, so an object
 * with no groups is opaque, interactable and blocks raycasts.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace engine {

namespace {

template <class Visit> void ForEachActiveGroup(const SceneObject& object, Visit visit) {
    for (const SceneObject* at = &object; at; at = at->parentObject())
        if (const CanvasGroup* group = at->GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled())
            visit(*group);
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1;
    // Clamping each factor first keeps a group at 2 from brightening one at 0.5.
    ForEachActiveGroup(object, [&](const CanvasGroup& group) { alpha *= std::clamp(group.alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    ForEachActiveGroup(object, [&](const CanvasGroup& group) { allowed = allowed && group.interactable; });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const SceneObject& object) {
    bool blocks = true;
    ForEachActiveGroup(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

}  // namespace engine
