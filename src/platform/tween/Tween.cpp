/*
 * Runs tweens kept in parallel arrays, where one slot index addresses a tween's clock, track, id,
 * owner and handle. The makers append a slot through Create; Update then waits out the delay,
 * captures the start value, and turns played time into a value that Apply writes to the target.
 * Ended tweens are only flagged dead, and Recycle later closes the arrays up and keeps their
 * handles for reuse. Slots therefore shift while ids stay fixed and ascending, which is how a
 * tween is found again.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Runtime.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/EaseCurves.h"

namespace engine {

// The handle's settings live in the system's arrays.

Tween& Tween::SetEase(Ease value) {
    system->clocks[slot].ease = value;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    system->clocks[slot].delay = seconds;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    auto& clock = system->clocks[slot];
    // A negative count repeats without end. Advance tests the count after a pass, so 0 and 1 both
    // play once.
    clock.loops = count;
    clock.flags = uint8_t(type == LoopType::Yoyo ? clock.flags | TweenSystem::Yoyo : clock.flags & ~TweenSystem::Yoyo);
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool value) {
    auto& clock = system->clocks[slot];
    clock.flags = uint8_t(value ? clock.flags | TweenSystem::IgnoresTimeScale : clock.flags & ~TweenSystem::IgnoresTimeScale);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    onStart = std::move(callback);
    auto& clock = system->clocks[slot];
    // The flag mirrors whether a callback is set, so the update loop can test it without touching
    // the handle.
    clock.flags = uint8_t(onStart ? clock.flags | TweenSystem::HasStart : clock.flags & ~TweenSystem::HasStart);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    onUpdate = std::move(callback);
    auto& clock = system->clocks[slot];
    // HasUpdate also sends the tween through Advance every frame, since the short path in Update
    // makes no callbacks.
    clock.flags = uint8_t(onUpdate ? clock.flags | TweenSystem::HasUpdate : clock.flags & ~TweenSystem::HasUpdate);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // This callback has no flag because Finish looks at it directly, once, at the end.
    onComplete = std::move(callback);
    return *this;
}

float Tween::duration() const { return system->clocks[slot].length; }
float Tween::elapsed() const { return system->clocks[slot].played; }

// The system.

namespace {

constexpr size_t prefetchDistance = 8;

}  // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

// The meaning of amount and count depends on the kind: height and jumps for a jump, elasticity and
// vibrato for a punch, strength for a shake, and the start value for Value. The returned reference
// survives growth of the arrays, as the handle is a separate heap object, but that handle may
// serve another tween once this one is recycled. Keep the id for later use.
Tween& TweenSystem::Create(SceneObject* owner, TweenKind kind, void* target, glm::vec4 to, float duration, float amount,
                          int count) {
    std::unique_ptr<Tween> handle;
    if (spare.empty()) {
        handle = std::make_unique<Tween>();
    } else {
        handle = std::move(spare.back());
        spare.pop_back();
    }
    handle->system = this;
    handle->slot = uint32_t(clocks.size());
    // Ids only count up and new slots go at the end, so ids stays sorted, as the binary search in
    // SlotOf requires.
    handle->tweenId = TweenId{++lastId};
    handle->targetObject = owner;
    Clock& clock = clocks.emplace_back();
    // A negative duration becomes 0, which Advance treats as already at the end.
    clock.length = std::max(0.0f, duration);
    Track& track = tracks.emplace_back();
    track.kind = kind;
    track.target = target;
    track.to = to;
    track.amount = amount;
    track.count = int32_t(count);
    ids.push_back(lastId);
    owners.push_back(owner);
    handles.push_back(std::move(handle));
    return *handles.back();
}

// Flattened so that the easing and the write of the common kinds sit in the loop itself.
[[gnu::flatten]] void TweenSystem::Update(float delta, float unscaledDelta) {
    // While this is non-zero, the kill methods leave dead slots in place; closing the arrays up
    // would shift slots under the loop.
    ++updating;
    const size_t count = clocks.size();   // tweens made by callbacks start next frame
    for (size_t slot = 0; slot < count; ++slot) {
        // The targets lie apart in memory; ask for the one a few tweens on while this one runs.
        if (slot + prefetchDistance < count) __builtin_prefetch(tracks[slot + prefetchDistance].target, 1);
        Clock& clock = clocks[slot];
        const uint8_t flags = clock.flags;
        if (flags & Dead) continue;
        const float dt = (flags & IgnoresTimeScale) ? unscaledDelta : delta;
        // Most tweens are mid-way, with no per-frame callback: ease and apply here, without a call.
        // The sum and the quotient are the ones Advance takes, so both ways give the same values.
        if ((flags & (Started | HasUpdate)) == Started && clock.length > 0) {
            const float played = clock.played + dt;
            const float raw = std::min(played / clock.length, 1.0f);
            // When the pass ends here, played has not been stored yet, so Advance can add the same
            // dt without counting it twice.
            if (raw < 1) {
                clock.played = played;
                const bool backwards = (flags & Yoyo) && (clock.loopsDone % 2 == 1);
                const float progress = backwards ? 1 - raw : raw;
                // The clock reference must not be used after this call: a Value setter may create
                // tweens and move the arrays.
                Apply(slot, curves::Evaluate(clock.ease, progress), progress);
                continue;
            }
        }
        Advance(slot, dt);
    }
    --updating;
    if (deadCount) Recycle();
}

// Callbacks may add tweens, which moves the arrays: after each one the slot is looked up again.
void TweenSystem::Advance(size_t slot, float dt) {
    if (!(clocks[slot].flags & Started)) {
        Clock& clock = clocks[slot];
        clock.waited += dt;
        // The small tolerance lets a delay count as over when rounding leaves the sum just short
        // of it.
        if (clock.waited + 1e-6f < clock.delay) return;
        // Time beyond the delay goes into playing: a delay of 0.5 with 0.53 waited starts 0.03 in.
        // The lower bound covers a start through the tolerance, where the difference is slightly
        // negative.
        dt = std::max(0.0f, clock.waited - clock.delay);
        clock.flags |= Started;
        // The start value is read after the delay, so the tween sets out from where the target is
        // now, not from where it was at creation. It comes before onStart, so changes made by that
        // callback do not alter it.
        Capture(slot);
        if (clock.flags & HasStart) {
            handles[slot]->onStart();
            if (clocks[slot].flags & Dead) return;
        }
    }
    clocks[slot].played += dt;
    // One turn for each pass that ends within this frame. With a length of 0.1 and 0.25 played,
    // two passes end and the third stands at 0.05, provided the loop count allows it.
    while (true) {
        Clock& clock = clocks[slot];
        float raw = clock.length > 0 ? std::min(clock.played / clock.length, 1.0f) : 1.0f;
        // Every second pass of a yoyo runs backwards: 0.3 into the second pass gives a progress of
        // 0.7.
        bool backwards = (clock.flags & Yoyo) && (clock.loopsDone % 2 == 1);
        float progress = backwards ? 1 - raw : raw;
        Apply(slot, curves::Evaluate(clock.ease, progress), progress);
        if (clocks[slot].flags & HasUpdate) handles[slot]->onUpdate();
        // The setter or onUpdate may have killed this tween, in which case it must neither loop
        // nor complete.
        if ((clocks[slot].flags & Dead) || raw < 1) return;
        Clock& ended = clocks[slot];
        ++ended.loopsDone;
        if (ended.loops >= 0 && ended.loopsDone >= ended.loops) {
            Finish(slot);
            return;
        }
        // Keeping the remainder, and not resetting to 0, stops loops from drifting by a part of a
        // frame each time.
        ended.played -= ended.length;
        if (ended.length <= 0) return;   // a zero-length endless loop plays once a frame
    }
}

void TweenSystem::Capture(size_t slot) {
    Track& track = tracks[slot];
    // The cast is made for every kind, but the pointer is used only by kinds whose target is a
    // Transform.
    auto* transform = static_cast<Transform*>(track.target);
    switch (track.kind) {
        case TweenKind::Call:
        // Neither kind has anything to read: Call writes nothing, and Value carries its start in
        // amount.
        case TweenKind::Value: break;
        case TweenKind::Move:
        case TweenKind::Jump: track.from = glm::vec4(transform->position(), 0); break;
        case TweenKind::LocalMove:
        case TweenKind::LocalJump:
        case TweenKind::PunchPosition:
        case TweenKind::ShakePosition: track.from = glm::vec4(transform->localPosition(), 0); break;
        case TweenKind::Rotate: {
            glm::quat rotation = transform->rotation();
            // Stored as x, y, z, w, the order AsQuat expects when it rebuilds the quaternion.
            track.from = glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w);
            break;
        }
        case TweenKind::LocalRotate:
        case TweenKind::ShakeRotation: track.from = glm::vec4(transform->localEulerAngles(), 0); break;
        case TweenKind::Scale:
        case TweenKind::PunchScale: track.from = glm::vec4(transform->localScale(), 0); break;
        case TweenKind::Color: track.from = *static_cast<glm::vec4*>(track.target); break;
        case TweenKind::Alpha: track.from.x = static_cast<glm::vec4*>(track.target)->a; break;
        case TweenKind::Offset: track.from = glm::vec4(*static_cast<glm::vec2*>(track.target), 0, 0); break;
        case TweenKind::Float: track.from.x = *static_cast<float*>(track.target); break;
    }
}

namespace {

glm::vec3 JumpPoint(glm::vec3 from, glm::vec3 to, float height, int jumps, float e) {
    // The arc is added to the straight line, so the path still ends at the target's height. With 2
    // jumps it peaks at e = 0.25 and 0.75 and touches the line at 0.5.
    glm::vec3 point = glm::mix(from, to, e);
    float arc = std::abs(std::sin(e * std::numbers::pi_v<float> * float(std::max(1, jumps))));
    point.y += height * arc;
    return point;
}

// A damped swing: `vibrato` half-waves whose size falls to zero at the end.
float PunchWave(float t, int vibrato, float elasticity) {
    if (t >= 1) return 0;
    float swings = float(std::max(1, vibrato));
    float decay = 1 - t;
    float wave = std::sin(t * swings * std::numbers::pi_v<float>);
    // Elasticity scales only the swings to the opposite side. With vibrato 2, elasticity 0.5 and t
    // = 0.75, the wave is -1 and the decay 0.25, giving -0.125; elasticity 0 removes the
    // backswing.
    return wave * decay * (wave < 0 ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f);
}

glm::vec3 ShakeOffset(float strength, float raw) {
    // No offset at the end, so the target comes to rest on its captured value.
    if (raw >= 1) return glm::vec3(0);
    // The range shrinks as time passes: strength 2 at raw 0.75 draws each axis from -0.5 to 0.5,
    // anew on each call.
    float size = strength * (1 - raw);
    return glm::vec3(Random::Range(-size, size), Random::Range(-size, size), Random::Range(-size, size));
}

// Euler interpolation so that turns of more than half a circle keep their direction.
glm::vec3 TurnToward(glm::vec3 start, glm::vec3 eulerDegrees, float e) {
    // Writes the requested angles as given, since the interpolation below may arrive at the same
    // angle a full turn away.
    if (e >= 1) return eulerDegrees;
    for (int i = 0; i < 3; ++i) {
        // Each axis goes the shorter way round: from 350 to 10 the difference of -340 becomes +20,
        // so the angle climbs towards 370.
        float delta = std::fmod(eulerDegrees[i] - start[i], 360.0f);
        if (delta > 180) delta -= 360;
        if (delta < -180) delta += 360;
        start[i] = start[i] + delta * e;
    }
    return start;
}

glm::quat AsQuat(glm::vec4 v) { return glm::quat(v.w, v.x, v.y, v.z); }

}  // namespace

// e is the eased value and can leave 0..1 on the back and elastic curves, which makes the target
// overshoot. progress is the uneased one; punches and shakes use it so that their decay does not
// depend on the ease.
void TweenSystem::Apply(size_t slot, float e, float progress) {
    const Track& track = tracks[slot];
    auto* transform = static_cast<Transform*>(track.target);
    const glm::vec3 from(track.from), to(track.to);
    switch (track.kind) {
        case TweenKind::Call: break;
        // The setter may add tweens and move the arrays, so track must not be read after it
        // returns.
        case TweenKind::Value: handles[slot]->setter(track.amount + (track.to.x - track.amount) * e); break;
        case TweenKind::Move: transform->SetPosition(glm::mix(from, to, e)); break;
        case TweenKind::LocalMove: transform->SetLocalPosition(glm::mix(from, to, e)); break;
        case TweenKind::Jump: transform->SetPosition(JumpPoint(from, to, track.amount, track.count, e)); break;
        case TweenKind::LocalJump: transform->SetLocalPosition(JumpPoint(from, to, track.amount, track.count, e)); break;
        // slerp takes the shorter arc, so a turn of 270 degrees shows as 90 degrees the other way.
        case TweenKind::Rotate: transform->SetRotation(glm::slerp(AsQuat(track.from), AsQuat(track.to), e)); break;
        case TweenKind::LocalRotate: transform->SetLocalEulerAngles(TurnToward(from, to, e)); break;
        case TweenKind::Scale: transform->SetLocalScale(glm::mix(from, to, e)); break;
        case TweenKind::PunchScale:
            // For punches, to is the size of the swing added to the start, not a destination.
            transform->SetLocalScale(from + to * PunchWave(progress, track.count, track.amount));
            break;
        case TweenKind::PunchPosition:
            transform->SetLocalPosition(from + to * PunchWave(progress, track.count, track.amount));
            break;
        case TweenKind::ShakePosition: transform->SetLocalPosition(from + ShakeOffset(track.amount, progress)); break;
        case TweenKind::ShakeRotation: transform->SetLocalEulerAngles(from + ShakeOffset(track.amount, progress)); break;
        case TweenKind::Color: *static_cast<glm::vec4*>(track.target) = glm::mix(track.from, track.to, e); break;
        case TweenKind::Alpha:
            // Only alpha is written, so another tween can change the colour channels of the same
            // field.
            static_cast<glm::vec4*>(track.target)->a = track.from.x + (track.to.x - track.from.x) * e;
            break;
        case TweenKind::Offset:
            *static_cast<glm::vec2*>(track.target) = glm::mix(glm::vec2(track.from), glm::vec2(track.to), e);
            break;
        case TweenKind::Float: *static_cast<float*>(track.target) = track.from.x + (track.to.x - track.from.x) * e; break;
    }
}

void TweenSystem::MarkDead(size_t slot) {
    // The guard keeps deadCount equal to the number of flagged slots even when a tween is killed
    // twice.
    if (clocks[slot].flags & Dead) return;
    clocks[slot].flags |= Dead;
    ++deadCount;
}

void TweenSystem::Finish(size_t slot) {
    // Flagged before the callback runs, so inside it IsAlive already reports false and killing the
    // same id does not complete it again.
    MarkDead(slot);
    // The callback is moved to a local because it may itself kill tweens outside an update;
    // Recycle would then clear the handle's functions while this one was still running.
    auto callback = std::move(handles[slot]->onComplete);
    handles[slot]->onComplete = nullptr;
    if (callback) callback();
}

size_t TweenSystem::SlotOf(TweenId id) const {
    auto it = std::lower_bound(ids.begin(), ids.end(), id.value);
    // An unknown id gives the array size, so callers must compare the slot with that before using
    // it.
    return it != ids.end() && *it == id.value ? size_t(it - ids.begin()) : clocks.size();
}

void TweenSystem::Kill(TweenId id, bool complete) {
    size_t slot = SlotOf(id);
    if (slot < clocks.size() && !(clocks[slot].flags & Dead)) {
        if (complete) {
            Apply(slot, 1, 1);
            slot = SlotOf(id);   // a setter may have closed the arrays up
            if (slot < clocks.size()) Finish(slot);
        } else {
            MarkDead(slot);
        }
    }
    // Outside an update the arrays are closed up at once; during one, Update does it after its
    // loop.
    if (!updating && deadCount) Recycle();
}

void TweenSystem::KillTarget(SceneObject* target) {
    // Delayed calls have a null owner, so without this test a null target would match and kill
    // them all.
    if (!target) return;
    for (size_t slot = 0; slot < owners.size(); ++slot)
        if (owners[slot] == target) MarkDead(slot);
    if (!updating && deadCount) Recycle();
}

void TweenSystem::KillAll() {
    for (size_t slot = 0; slot < clocks.size(); ++slot) MarkDead(slot);
    if (!updating && deadCount) Recycle();
}

bool TweenSystem::IsAlive(TweenId id) const {
    // An id kept after its tween was recycled is no longer in the array and reads as not alive,
    // even if the handle now serves another tween.
    size_t slot = SlotOf(id);
    return slot < clocks.size() && !(clocks[slot].flags & Dead);
}

// Moves live slots down over the dead ones in order, which keeps ids sorted. With the middle of
// three slots dead, the third moves to slot 1 and the arrays shrink to two.
void TweenSystem::Recycle() {
    size_t write = 0;
    for (size_t read = 0; read < clocks.size(); ++read) {
        if (clocks[read].flags & Dead) {
            Tween& handle = *handles[read];
            // Clearing the functions releases what they captured and keeps old callbacks out of
            // the handle's next tween.
            handle.onStart = nullptr;
            handle.onUpdate = nullptr;
            handle.onComplete = nullptr;
            handle.setter = nullptr;
            spare.push_back(std::move(handles[read]));
            continue;
        }
        if (write != read) {
            clocks[write] = clocks[read];
            tracks[write] = tracks[read];
            ids[write] = ids[read];
            owners[write] = owners[read];
            handles[write] = std::move(handles[read]);
            // The handle's setters index the arrays by slot, so it has to follow the move.
            handles[write]->slot = uint32_t(write);
        }
        ++write;
    }
    clocks.resize(write);
    tracks.resize(write);
    ids.resize(write);
    owners.resize(write);
    handles.resize(write);
    deadCount = 0;
}

// Makers.

static TweenSystem& System() { return Runtime::Current().tweens(); }

static Tween& OnTransform(Transform* target, TweenKind kind, glm::vec3 to, float duration, float amount = 0,
                          int count = 0) {
    // The transform's object becomes the owner, which lets KillTarget end these tweens. target is
    // dereferenced here and must not be null.
    return System().Create(target->gameObject(), kind, target, glm::vec4(to, 0), duration, amount, count);
}

Tween& Tweens::Move(Transform* target, glm::vec3 to, float duration) {
    return OnTransform(target, TweenKind::Move, to, duration);
}

Tween& Tweens::LocalMove(Transform* target, glm::vec3 to, float duration) {
    return OnTransform(target, TweenKind::LocalMove, to, duration);
}

Tween& Tweens::Jump(Transform* target, glm::vec3 to, float height, int jumps, float duration) {
    return OnTransform(target, TweenKind::Jump, to, duration, height, jumps);
}

Tween& Tweens::LocalJump(Transform* target, glm::vec3 to, float height, int jumps, float duration) {
    return OnTransform(target, TweenKind::LocalJump, to, duration, height, jumps);
}

Tween& Tweens::Rotate(Transform* target, glm::vec3 eulerDegrees, float duration) {
    // The angles become a quaternion at once, so whole turns are lost: 360 degrees ends where 0
    // does.
    glm::quat to = Transform::EulerToQuat(eulerDegrees);
    return System().Create(target->gameObject(), TweenKind::Rotate, target, glm::vec4(to.x, to.y, to.z, to.w), duration);
}

Tween& Tweens::LocalRotate(Transform* target, glm::vec3 eulerDegrees, float duration) {
    return OnTransform(target, TweenKind::LocalRotate, eulerDegrees, duration);
}

Tween& Tweens::Scale(Transform* target, glm::vec3 to, float duration) {
    return OnTransform(target, TweenKind::Scale, to, duration);
}

Tween& Tweens::Scale(Transform* target, float to, float duration) { return Scale(target, glm::vec3(to), duration); }

Tween& Tweens::PunchScale(Transform* target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    // Punches follow the uneased progress, so the ease does not shape them, and Linear costs the
    // least to evaluate.
    return OnTransform(target, TweenKind::PunchScale, punch, duration, elasticity, vibrato).SetEase(Ease::Linear);
}

Tween& Tweens::PunchPosition(Transform* target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    return OnTransform(target, TweenKind::PunchPosition, punch, duration, elasticity, vibrato).SetEase(Ease::Linear);
}

Tween& Tweens::ShakePosition(Transform* target, float strength, float duration, int vibrato) {
    return OnTransform(target, TweenKind::ShakePosition, glm::vec3(0), duration, strength, vibrato).SetEase(Ease::Linear);
}

Tween& Tweens::ShakeRotation(Transform* target, float strength, float duration, int vibrato) {
    return OnTransform(target, TweenKind::ShakeRotation, glm::vec3(0), duration, strength, vibrato).SetEase(Ease::Linear);
}

Tween& Tweens::Color(SceneObject* target, glm::vec4* field, glm::vec4 to, float duration) {
    // target serves only as the owner to kill by; the writes go through field, which must stay
    // valid while the tween lives.
    return System().Create(target, TweenKind::Color, field, to, duration);
}

Tween& Tweens::Alpha(SceneObject* target, glm::vec4* colorField, float to, float duration) {
    return System().Create(target, TweenKind::Alpha, colorField, glm::vec4(to, 0, 0, 0), duration);
}

Tween& Tweens::Offset(SceneObject* target, glm::vec2* field, glm::vec2 to, float duration) {
    return System().Create(target, TweenKind::Offset, field, glm::vec4(to, 0, 0), duration);
}

Tween& Tweens::Float(SceneObject* target, float* field, float to, float duration) {
    return System().Create(target, TweenKind::Float, field, glm::vec4(to, 0, 0, 0), duration);
}

Tween& Tweens::Value(SceneObject* target, float from, float to, float duration, std::function<void(float)> setter) {
    // Capture skips this kind, so from travels in amount. The setter is attached right after
    // creation, before an update can call it.
    Tween& tween = System().Create(target, TweenKind::Value, nullptr, glm::vec4(to, 0, 0, 0), duration, from);
    tween.setter = std::move(setter);
    return tween;
}

Tween& Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    // A tween without length or target: the delay does the waiting and completion runs the
    // callback. Having no owner, it can be stopped by its id or KillAll, but not by KillTarget.
    Tween& tween = System().Create(nullptr, TweenKind::Call, nullptr, glm::vec4(0), 0);
    tween.SetDelay(delay).SetIgnoreTimeScale(ignoreTimeScale).OnComplete(std::move(callback));
    return tween;
}

Tween& Tweens::DelayedCall(const Tracked& owner, float delay, std::function<void()> callback, bool ignoreTimeScale) {
    Handle<const Tracked> alive = &owner;
    return DelayedCall(
        delay,
        [alive, callback = std::move(callback)] {
            // Tested when the delay ends, not when the call is made, so an owner lost in between
            // only skips the callback; the tween itself still runs its course.
            if (alive) callback();
        },
        ignoreTimeScale);
}

void Tweens::Kill(TweenId id, bool complete) { System().Kill(id, complete); }
void Tweens::KillTarget(SceneObject* target) { System().KillTarget(target); }
void Tweens::KillAll() { System().KillAll(); }
bool Tweens::IsAlive(TweenId id) { return System().IsAlive(id); }

}  // namespace engine
