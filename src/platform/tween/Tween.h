// Tweens: animations of a transform or a value over a duration.
//
//     Tweens::Jump(item->transform(), slotPosition, 1.5f, 1, 0.3f).SetEase(Ease::Linear).OnComplete(Land);
//
// A tween starts after its delay, eases its progress, may loop (restart or yoyo), and calls its start,
// update and completion callbacks. It dies with its target object. The Tween& returned by a maker stays
// valid until the tween completes or is killed; keep its id() to kill it later.
//
// Index: Tween | makers (Tweens) | TweenSystem
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/tween/Ease.h"

namespace engine {

class SceneObject;
class Tracked;
class Transform;

struct TweenId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const TweenId&) const = default;
};

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    Tween& SetEase(Ease value) { ease = value; return *this; }
    Tween& SetDelay(float seconds) { delay = seconds; return *this; }
    Tween& SetLoops(int count, LoopType type = LoopType::Restart) { loops = count; loopType = type; return *this; }   // -1 loops forever
    Tween& SetIgnoreTimeScale(bool value = true) { ignoreTimeScale = value; return *this; }
    Tween& OnStart(std::function<void()> callback) { onStart = std::move(callback); return *this; }
    Tween& OnUpdate(std::function<void()> callback) { onUpdate = std::move(callback); return *this; }
    Tween& OnComplete(std::function<void()> callback) { onComplete = std::move(callback); return *this; }

    TweenId id() const { return tweenId; }
    SceneObject* target() const { return targetObject; }
    float duration() const { return length; }
    float elapsed() const { return playedTime; }

private:
    friend class TweenSystem;
    friend class Tweens;
    void Reset();

    TweenId tweenId;
    SceneObject* targetObject = nullptr;
    float length = 0;
    float delay = 0;
    float delayWaited = 0;
    float playedTime = 0;
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = defaultEase;
    bool ignoreTimeScale = false;
    bool started = false;
    bool dead = false;
    std::function<void()> capture;               // reads start values once the delay is over
    std::function<void(float eased, float raw)> apply;
    std::function<void()> onStart, onUpdate, onComplete;
};

// Makers. Each returns the new tween of the current runtime.
class Tweens {
public:
    static Tween& Move(Transform* target, glm::vec3 to, float duration);
    static Tween& LocalMove(Transform* target, glm::vec3 to, float duration);
    // A jump arc: travels to `to` while rising `height` above the straight line `jumps` times.
    static Tween& Jump(Transform* target, glm::vec3 to, float height, int jumps, float duration);
    static Tween& LocalJump(Transform* target, glm::vec3 to, float height, int jumps, float duration);
    static Tween& Rotate(Transform* target, glm::vec3 eulerDegrees, float duration);
    static Tween& LocalRotate(Transform* target, glm::vec3 eulerDegrees, float duration);
    static Tween& Scale(Transform* target, glm::vec3 to, float duration);
    static Tween& Scale(Transform* target, float to, float duration);
    // Punch: swings away by `punch` and springs back to the start; shake: random offsets that fade.
    static Tween& PunchScale(Transform* target, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween& PunchPosition(Transform* target, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween& ShakePosition(Transform* target, float strength, float duration, int vibrato = 10);
    static Tween& ShakeRotation(Transform* target, float strength, float duration, int vibrato = 10);
    // Values owned by the target object (a colour, an alpha, a texture offset, any float).
    static Tween& Color(SceneObject* target, glm::vec4* field, glm::vec4 to, float duration);
    static Tween& Alpha(SceneObject* target, glm::vec4* colorField, float to, float duration);
    static Tween& Offset(SceneObject* target, glm::vec2* field, glm::vec2 to, float duration);
    static Tween& Float(SceneObject* target, float* field, float to, float duration);
    static Tween& Value(SceneObject* target, float from, float to, float duration, std::function<void(float)> setter);
    // A callback after a delay; with ignoreTimeScale it counts unscaled time.
    static Tween& DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);
    // The same, bound to its owner: a call that falls due after the owner is gone does nothing.
    static Tween& DelayedCall(const Tracked& owner, float delay, std::function<void()> callback, bool ignoreTimeScale = false);

    static void Kill(TweenId id, bool complete = false);
    static void KillTarget(SceneObject* target);
    static void KillAll();
    static bool IsAlive(TweenId id);
};

class TweenSystem {
public:
    Tween& Create(SceneObject* target, float duration);
    void Update(float delta, float unscaledDelta);
    void Kill(TweenId id, bool complete);
    void KillTarget(SceneObject* target);
    void KillAll();
    bool IsAlive(TweenId id) const;
    size_t liveCount() const { return live.size(); }

private:
    void Advance(Tween& tween, float dt);
    void Finish(Tween& tween);
    void Recycle();

    std::vector<std::unique_ptr<Tween>> live;
    std::vector<std::unique_ptr<Tween>> spare;
    uint64_t lastId = 0;
    int updating = 0;
};

}  // namespace engine
