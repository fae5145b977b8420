/*
 * Keeps one endless yoyo tween by its id: activation starts it, deactivation kills it and restores
 * the saved rest position.
 */
#include "presentation/Bobbing.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

void Bobbing::OnActivate() {
    // Saving the position in mid-swing would shift rest.
    if (engine::Tweens::IsAlive(swing)) return;
    rest = transform()->localPosition();
    swing = engine::Tweens::LocalMove(transform(), rest + glm::vec3(reach, 0), secondsOneWay)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .id();
}

void Bobbing::OnDeactivate() {
    if (!engine::Tweens::IsAlive(swing)) return;
    engine::Tweens::Kill(swing);
    swing = {};
    transform()->SetLocalPosition(rest);
}
