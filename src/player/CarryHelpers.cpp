/*
 * Gathers the small steps of handing goods over: looking up a layer, flying or placing an item,
 * and asking for sounds, tutorial steps and the carrying animation. Sounds and tutorial requests
 * are dropped quietly when their manager has no instance, so callers need no check of their own.
 */
#include "player/CarryHelpers.h"

#include <cassert>

#include "platform/animation/Animator.h"
#include "platform/data/Layers.h"
#include "platform/tween/Tween.h"
#include "player/PlayerControllerManager.h"
#include "presentation/SoundManager.h"
#include "tutorial/TutorialManager.h"

namespace carry {

int Layer(std::string_view name) {
    const int index = engine::Layers::ToIndex(name);
    assert(index >= 0 && "a layer the game does not know");
    return index;
}

// Null comes back when there is no item, and onLand has then already run before the return,
// ignoring the delay. Callers must check the result before chaining on the tween, and must have
// their state ready before the call.
engine::Tween* Fly(engine::SceneObject* item, const glm::vec3& to, float height, float duration,
                   std::function<void()> onLand, float delay) {
    if (!item) {
        if (onLand) onLand();
        return nullptr;
    }
    engine::Tween& tween = engine::Tweens::Jump(item->transform(), to, height, 1, duration).SetDelay(delay);
    if (onLand) tween.OnComplete(std::move(onLand));
    return &tween;
}

void PlayStackSound() {
    if (auto* sound = SoundManager::Instance()) sound->PlayStackSound();
}

void PlayGarbageSound() {
    if (auto* sound = SoundManager::Instance()) sound->PlayGarbageSound();
}

void Tutorial(int step) {
    if (auto* tutorial = TutorialManager::Instance()) tutorial->StartTutorial(step);
}

void SetCarrying(PlayerControllerManager* manager, bool carrying) {
    if (manager->anim) manager->anim->SetBool("isCarrying", carrying);
}

void PlaceAt(engine::SceneObject* item, const engine::SceneObject* where) {
    if (item && where) item->transform()->SetPosition(where->transform()->position());
}

}  // namespace carry
