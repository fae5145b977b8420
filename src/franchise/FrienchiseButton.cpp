/*
 * The hint is worked out anew from the saved key at each appearance, so GetTutorial can be called
 * any number of times. OpenMap writes the key and ends the hint at once, without waiting for the
 * next appearance.
 */
#include "franchise/FrienchiseButton.h"

#include "platform/animation/Animator.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

namespace {

void SetFirstTime(engine::Animator* anim, bool value) {
    if (anim) anim->SetBool("isFirstTime", value);
}

}  // namespace

void FrienchiseButton::GetTutorial() {
    if (engine::Prefs::HasKey(firstTimeKey)) {
        if (finger) finger->SetActive(false);
        SetFirstTime(anim, false);
        return;
    }
    if (screenDim) {
        // The callback copies this pointer and so does not need the button itself. Alpha takes 0.5
        // s to reach 1, holds for 1 s and takes 0.5 s to return to 0, 2 s in all.
        engine::CanvasGroup* dim = screenDim;
        engine::Tweens::Float(dim->gameObject(), &dim->alpha, 1, dimSeconds).OnComplete([dim] {
            engine::Tweens::Float(dim->gameObject(), &dim->alpha, 0, dimSeconds).SetDelay(dimHoldSeconds);
        });
    }
    if (finger) finger->SetActive(true);
    SetFirstTime(anim, true);
}

void FrienchiseButton::OpenMap() {
    if (!engine::Prefs::HasKey(firstTimeKey)) engine::Prefs::SetInt(firstTimeKey, 1);
    if (finger) finger->SetActive(false);
    SetFirstTime(anim, false);
    if (map) map->SetActive(true);
}

void FrienchiseButton::CloseMap() {
    if (map) map->SetActive(false);
}
