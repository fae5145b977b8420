// Tweens: animations of a transform or a value over a duration.
//
//     Tweens::Jump(item->transform(), slotPosition, 1.5f, 1, 0.3f).SetEase(Ease::Linear).OnComplete(Land);
//
// A tween starts after its delay, eases its progress, may loop (restart or yoyo), and calls its start,
// update and completion callbacks. It dies with its target object. The Tween& returned by a maker stays
// valid until the tween completes or is killed; keep its id() to kill it later.
//
// Live tweens are plain data in parallel arrays, in creation order: a clock each (times, loops, ease),
// a track each (what kind of value it animates, from and to) and the handle behind the Tween&. A frame
// walks the arrays with a switch on the kind; only a tween with callbacks reaches a std::function.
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
class TweenSystem;

struct TweenId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const TweenId&) const = default;
};

enum class LoopType { Restart, Yoyo };

// The handle a maker returns: settings and callbacks of one live tween.
class Tween {
public:
    Tween& SetEase(Ease value);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);   // -1 loops forever
    Tween& SetIgnoreTimeScale(bool value = true);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    TweenId id() const { return tweenId; }
    SceneObject* target() const { return targetObject; }
    float duration() const;
    float elapsed() const;

private:
    friend class TweenSystem;
    friend class Tweens;

    TweenSystem* system = nullptr;
    uint32_t slot = 0;   // index into the system's arrays, kept up to date when they close up
    TweenId tweenId;
    SceneObject* targetObject = nullptr;
    std::function<void()> onStart, onUpdate, onComplete;
    std::function<void(float)> setter;   // Value tweens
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

// What a track animates; each kind reads its start value and writes its value in its own way.
enum class TweenKind : uint8_t {
    Call, Value, Move, LocalMove, Jump, LocalJump, Rotate, LocalRotate, Scale,
    PunchScale, PunchPosition, ShakePosition, ShakeRotation, Color, Alpha, Offset, Float,
};

class TweenSystem {
public:
    TweenSystem();
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // A new tween of `kind` on `target` (a Transform for the transform kinds, else the field), ending at
    // `to`; `amount` and `count` as the track keeps them.
    Tween& Create(SceneObject* owner, TweenKind kind, void* target, glm::vec4 to, float duration, float amount = 0,
                  int count = 0);
    void Update(float delta, float unscaledDelta);
    void Kill(TweenId id, bool complete);
    void KillTarget(SceneObject* target);
    void KillAll();
    bool IsAlive(TweenId id) const;
    size_t liveCount() const { return clocks.size(); }

private:
    friend class Tween;

    enum Flag : uint8_t {
        Started = 1, Dead = 2, Yoyo = 4, IgnoresTimeScale = 8, HasStart = 16, HasUpdate = 32,
    };
    struct Clock {
        float length = 0;
        float delay = 0;
        float waited = 0;   // of the delay
        float played = 0;
        int32_t loops = 1;
        int32_t loopsDone = 0;
        Ease ease = defaultEase;
        uint8_t flags = 0;
    };
    struct Track {
        void* target = nullptr;   // Transform* or the animated field
        glm::vec4 from{0};        // read when the delay is over; a quaternion as x, y, z, w
        glm::vec4 to{0};
        float amount = 0;         // jump height, shake strength, punch elasticity, a Value's start
        int32_t count = 0;        // jumps, punch vibrato
        TweenKind kind = TweenKind::Call;
    };

    void Advance(size_t slot, float dt);
    void Capture(size_t slot);
    void Apply(size_t slot, float eased, float progress);
    void Finish(size_t slot);
    void MarkDead(size_t slot);
    size_t SlotOf(TweenId id) const;   // clocks.size() when not live
    void Recycle();

    std::vector<Clock> clocks;
    std::vector<Track> tracks;
    std::vector<uint64_t> ids;             // ascending, so a lookup is a binary search
    std::vector<SceneObject*> owners;
    std::vector<std::unique_ptr<Tween>> handles;
    std::vector<std::unique_ptr<Tween>> spare;
    uint64_t lastId = 0;
    size_t deadCount = 0;
    int updating = 0;
};

}  // namespace engine
