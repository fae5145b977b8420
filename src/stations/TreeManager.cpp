/*
 * Alternates two routines: GetFruits scales the fruits up and then sets the ready flags, while
 * Drop clears the flags, lets the fruits fall and starts GetFruits again. Both work on
 * currentFruits, which Drop leaves empty.
 */
#include "stations/TreeManager.h"

#include <algorithm>

#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "stations/Fruit.h"

namespace {

constexpr float startDelay = 0.1f;
constexpr float fallJumpHeight = 1;
constexpr float fallSeconds = 0.5f;

}  // namespace

void TreeManager::OnStart() { StartRoutine(GetFruits()); }

void TreeManager::DropOranges(float time) { StartRoutine(Drop(time)); }

engine::Routine TreeManager::GetFruits() {
    co_await engine::Seconds(startDelay);
    isCollectible = false;
    float grown = 0;
    while (grown <= orangeGrowTime) {
        grown += engine::Time::Delta();
        // The clamp hides the last frame's overshoot, and a grow time of 0 gives full size at once
        // instead of dividing by zero.
        float scale = orangeGrowTime > 0 ? std::clamp(grown / orangeGrowTime, 0.0f, 1.0f) : 1.0f;
        for (Fruit* fruit : currentFruits)
            if (fruit) fruit->transform()->SetLocalScale(glm::vec3(scale));
        if (grown > orangeGrowTime) break;
        co_await engine::NextFrame();
    }
    orangesReady = true;
    isCollectible = true;
    co_await engine::EndOfFrame();
}

engine::Routine TreeManager::Drop(float time) {
    orangesReady = false;
    isCollectible = false;
    // Five fruits over 2 s fall 0.4 s apart; the wait after the last one completes the 2 s.
    float interval = currentFruits.empty() ? 0 : time / float(currentFruits.size());
    // Iterating over a copy keeps the loop valid if currentFruits changes during a wait.
    std::vector<Fruit*> falling = currentFruits;
    for (Fruit* fruit : falling) {
        if (fruit) {
            glm::vec3 from = fruit->transform()->position();
            engine::Tweens::Jump(fruit->transform(), {from.x, groundYposition, from.z}, fallJumpHeight, 1, fallSeconds)
                .SetEase(engine::Ease::InExpo);
        }
        co_await engine::Seconds(interval);
    }
    currentFruits.clear();
    StartRoutine(GetFruits());
}
