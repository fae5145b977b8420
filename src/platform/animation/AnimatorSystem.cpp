/*
 * Keeps a list of animators in which each one stores its own index, so joining and leaving need no
 * search. Leaving only blanks the slot, which keeps the indices of the others valid while Frame
 * walks the list; the gaps are closed after the pass.
 */
#include "platform/animation/AnimatorSystem.h"

#include "platform/animation/Animator.h"

namespace engine {

void AnimatorSystem::Frame(float delta) {
    // Animators that join during the pass wait for the next frame, as they have not started yet.
    const size_t count = animators.size();
    for (size_t i = 0; i < count; ++i)
        if (Animator* animator = animators[i]; animator && animator->hasStarted()) animator->Advance(delta);
    Compact();
}

void AnimatorSystem::Join(Animator* animator) {
    if (animator->systemSlot >= 0) return;
    animator->systemSlot = int(animators.size());
    animators.push_back(animator);
}

void AnimatorSystem::Leave(Animator* animator) {
    if (animator->systemSlot < 0) return;
    animators[size_t(animator->systemSlot)] = nullptr;
    animator->systemSlot = -1;
    ++holes;
}

void AnimatorSystem::Compact() {
    if (holes == 0) return;
    size_t write = 0;
    // The write index never overtakes the read position, so survivors move down in place and in
    // order: [A, null, B] becomes [A, B], and B's slot changes from 2 to 1.
    for (Animator* animator : animators) {
        if (!animator) continue;
        animator->systemSlot = int(write);
        animators[write++] = animator;
    }
    animators.resize(write);
    holes = 0;
}

}  // namespace engine
