#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Runtime.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"

namespace engine {

void Tween::Reset() { *this = Tween(); }

Tween& TweenSystem::Create(SceneObject* target, float duration) {
    std::unique_ptr<Tween> tween;
    if (spare.empty()) {
        tween = std::make_unique<Tween>();
    } else {
        tween = std::move(spare.back());
        spare.pop_back();
        tween->Reset();
    }
    tween->tweenId = TweenId{++lastId};
    tween->targetObject = target;
    tween->length = std::max(0.0f, duration);
    live.push_back(std::move(tween));
    return *live.back();
}

void TweenSystem::Update(float delta, float unscaledDelta) {
    ++updating;
    size_t count = live.size();   // tweens made by callbacks start next frame
    for (size_t i = 0; i < count; ++i) {
        Tween& tween = *live[i];
        if (tween.dead) continue;
        Advance(tween, tween.ignoreTimeScale ? unscaledDelta : delta);
    }
    --updating;
    Recycle();
}

void TweenSystem::Advance(Tween& tween, float dt) {
    if (!tween.started) {
        tween.delayWaited += dt;
        if (tween.delayWaited + 1e-6f < tween.delay) return;
        dt = std::max(0.0f, tween.delayWaited - tween.delay);
        tween.started = true;
        if (tween.capture) tween.capture();
        if (tween.onStart) tween.onStart();
        if (tween.dead) return;
    }
    tween.playedTime += dt;
    while (true) {
        float raw = tween.length > 0 ? std::min(tween.playedTime / tween.length, 1.0f) : 1.0f;
        bool backwards = tween.loopType == LoopType::Yoyo && (tween.loopsDone % 2 == 1);
        float progress = backwards ? 1 - raw : raw;
        if (tween.apply) tween.apply(EvaluateEase(tween.ease, progress), progress);
        if (tween.onUpdate) tween.onUpdate();
        if (tween.dead || raw < 1) return;
        ++tween.loopsDone;
        if (tween.loops >= 0 && tween.loopsDone >= tween.loops) {
            Finish(tween);
            return;
        }
        tween.playedTime -= tween.length;
        if (tween.length <= 0 || tween.playedTime < tween.length) {
            if (tween.length <= 0) return;   // a zero-length endless loop plays once a frame
            continue;
        }
    }
}

void TweenSystem::Finish(Tween& tween) {
    tween.dead = true;
    auto callback = std::move(tween.onComplete);
    tween.onComplete = nullptr;
    if (callback) callback();
}

void TweenSystem::Kill(TweenId id, bool complete) {
    for (auto& tween : live)
        if (tween->tweenId == id && !tween->dead) {
            if (complete) {
                if (tween->apply) tween->apply(1, 1);
                Finish(*tween);
            }
            tween->dead = true;
            break;
        }
    if (!updating) Recycle();
}

void TweenSystem::KillTarget(SceneObject* target) {
    if (!target) return;
    for (auto& tween : live)
        if (tween->targetObject == target) tween->dead = true;
    if (!updating) Recycle();
}

void TweenSystem::KillAll() {
    for (auto& tween : live) tween->dead = true;
    if (!updating) Recycle();
}

bool TweenSystem::IsAlive(TweenId id) const {
    for (const auto& tween : live)
        if (tween->tweenId == id) return !tween->dead;
    return false;
}

void TweenSystem::Recycle() {
    size_t write = 0;
    for (size_t read = 0; read < live.size(); ++read) {
        if (live[read]->dead) {
            live[read]->Reset();
            spare.push_back(std::move(live[read]));
        } else {
            if (write != read) live[write] = std::move(live[read]);
            ++write;
        }
    }
    live.resize(write);
}

// Makers.

static TweenSystem& System() { return Runtime::Current().tweens(); }

Tween& Tweens::Move(Transform* target, glm::vec3 to, float duration) {
    Tween& tween = System().Create(target->gameObject(), duration);
    auto from = std::make_shared<glm::vec3>();
    tween.capture = [target, from] { *from = target->position(); };
    tween.apply = [target, from, to](float e, float) { target->SetPosition(glm::mix(*from, to, e)); };
    return tween;
}

Tween& Tweens::LocalMove(Transform* target, glm::vec3 to, float duration) {
    Tween& tween = System().Create(target->gameObject(), duration);
    auto from = std::make_shared<glm::vec3>();
    tween.capture = [target, from] { *from = target->localPosition(); };
    tween.apply = [target, from, to](float e, float) { target->SetLocalPosition(glm::mix(*from, to, e)); };
    return tween;
}

static glm::vec3 JumpPoint(glm::vec3 from, glm::vec3 to, float height, int jumps, float e) {
    glm::vec3 point = glm::mix(from, to, e);
    float arc = std::abs(std::sin(e * std::numbers::pi_v<float> * float(std::max(1, jumps))));
    point.y += height * arc;
    return point;
}

Tween& Tweens::Jump(Transform* target, glm::vec3 to, float height, int jumps, float duration) {
    Tween& tween = System().Create(target->gameObject(), duration);
    auto from = std::make_shared<glm::vec3>();
    tween.capture = [target, from] { *from = target->position(); };
    tween.apply = [=](float e, float) { target->SetPosition(JumpPoint(*from, to, height, jumps, e)); };
    return tween;
}

Tween& Tweens::LocalJump(Transform* target, glm::vec3 to, float height, int jumps, float duration) {
    Tween& tween = System().Create(target->gameObject(), duration);
    auto from = std::make_shared<glm::vec3>();
    tween.capture = [target, from] { *from = target->localPosition(); };
    tween.apply = [=](float e, float) { target->SetLocalPosition(JumpPoint(*from, to, height, jumps, e)); };
    return tween;
}

Tween& Tweens::Rotate(Transform* target, glm::vec3 eulerDegrees, float duration) {
    Tween& tween = System().Create(target->gameObject(), duration);
    auto from = std::make_shared<glm::quat>();
    glm::quat to = Transform::EulerToQuat(eulerDegrees);
    tween.capture = [target, from] { *from = target->rotation(); };
    tween.apply = [target, from, to](float e, float) { target->SetRotation(glm::slerp(*from, to, e)); };
    return tween;
}

Tween& Tweens::LocalRotate(Transform* target, glm::vec3 eulerDegrees, float duration) {
    Tween& tween = System().Create(target->gameObject(), duration);
    auto from = std::make_shared<glm::vec3>();
    // Euler interpolation so that turns of more than half a circle keep their direction.
    tween.capture = [target, from] { *from = target->localEulerAngles(); };
    tween.apply = [target, from, eulerDegrees](float e, float) {
        glm::vec3 start = *from;
        for (int i = 0; i < 3; ++i) {
            float delta = std::fmod(eulerDegrees[i] - start[i], 360.0f);
            if (delta > 180) delta -= 360;
            if (delta < -180) delta += 360;
            start[i] = start[i] + delta * e;
        }
        target->SetLocalEulerAngles(e >= 1 ? eulerDegrees : start);
    };
    return tween;
}

Tween& Tweens::Scale(Transform* target, glm::vec3 to, float duration) {
    Tween& tween = System().Create(target->gameObject(), duration);
    auto from = std::make_shared<glm::vec3>();
    tween.capture = [target, from] { *from = target->localScale(); };
    tween.apply = [target, from, to](float e, float) { target->SetLocalScale(glm::mix(*from, to, e)); };
    return tween;
}

Tween& Tweens::Scale(Transform* target, float to, float duration) { return Scale(target, glm::vec3(to), duration); }

// A damped swing: `vibrato` half-waves whose size falls to zero at the end.
static float PunchWave(float t, int vibrato, float elasticity) {
    if (t >= 1) return 0;
    float swings = float(std::max(1, vibrato));
    float decay = 1 - t;
    float wave = std::sin(t * swings * std::numbers::pi_v<float>);
    return wave * decay * (wave < 0 ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f);
}

Tween& Tweens::PunchScale(Transform* target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    Tween& tween = System().Create(target->gameObject(), duration);
    auto from = std::make_shared<glm::vec3>();
    tween.ease = Ease::Linear;
    tween.capture = [target, from] { *from = target->localScale(); };
    tween.apply = [=](float, float raw) { target->SetLocalScale(*from + punch * PunchWave(raw, vibrato, elasticity)); };
    return tween;
}

Tween& Tweens::PunchPosition(Transform* target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    Tween& tween = System().Create(target->gameObject(), duration);
    auto from = std::make_shared<glm::vec3>();
    tween.ease = Ease::Linear;
    tween.capture = [target, from] { *from = target->localPosition(); };
    tween.apply = [=](float, float raw) { target->SetLocalPosition(*from + punch * PunchWave(raw, vibrato, elasticity)); };
    return tween;
}

static glm::vec3 ShakeOffset(float strength, float raw) {
    if (raw >= 1) return glm::vec3(0);
    float size = strength * (1 - raw);
    return glm::vec3(Random::Range(-size, size), Random::Range(-size, size), Random::Range(-size, size));
}

Tween& Tweens::ShakePosition(Transform* target, float strength, float duration, int vibrato) {
    Tween& tween = System().Create(target->gameObject(), duration);
    auto from = std::make_shared<glm::vec3>();
    tween.ease = Ease::Linear;
    tween.capture = [target, from] { *from = target->localPosition(); };
    tween.apply = [=](float, float raw) { target->SetLocalPosition(*from + ShakeOffset(strength, raw)); };
    return tween;
}

Tween& Tweens::ShakeRotation(Transform* target, float strength, float duration, int vibrato) {
    Tween& tween = System().Create(target->gameObject(), duration);
    auto from = std::make_shared<glm::vec3>();
    tween.ease = Ease::Linear;
    tween.capture = [target, from] { *from = target->localEulerAngles(); };
    tween.apply = [=](float, float raw) { target->SetLocalEulerAngles(*from + ShakeOffset(strength, raw)); };
    return tween;
}

Tween& Tweens::Color(SceneObject* target, glm::vec4* field, glm::vec4 to, float duration) {
    Tween& tween = System().Create(target, duration);
    auto from = std::make_shared<glm::vec4>();
    tween.capture = [field, from] { *from = *field; };
    tween.apply = [field, from, to](float e, float) { *field = glm::mix(*from, to, e); };
    return tween;
}

Tween& Tweens::Alpha(SceneObject* target, glm::vec4* colorField, float to, float duration) {
    Tween& tween = System().Create(target, duration);
    auto from = std::make_shared<float>();
    tween.capture = [colorField, from] { *from = colorField->a; };
    tween.apply = [colorField, from, to](float e, float) { colorField->a = *from + (to - *from) * e; };
    return tween;
}

Tween& Tweens::Offset(SceneObject* target, glm::vec2* field, glm::vec2 to, float duration) {
    Tween& tween = System().Create(target, duration);
    auto from = std::make_shared<glm::vec2>();
    tween.capture = [field, from] { *from = *field; };
    tween.apply = [field, from, to](float e, float) { *field = glm::mix(*from, to, e); };
    return tween;
}

Tween& Tweens::Float(SceneObject* target, float* field, float to, float duration) {
    Tween& tween = System().Create(target, duration);
    auto from = std::make_shared<float>();
    tween.capture = [field, from] { *from = *field; };
    tween.apply = [field, from, to](float e, float) { *field = *from + (to - *from) * e; };
    return tween;
}

Tween& Tweens::Value(SceneObject* target, float from, float to, float duration, std::function<void(float)> setter) {
    Tween& tween = System().Create(target, duration);
    tween.apply = [from, to, setter = std::move(setter)](float e, float) { setter(from + (to - from) * e); };
    return tween;
}

Tween& Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    Tween& tween = System().Create(nullptr, 0);
    tween.delay = delay;
    tween.ignoreTimeScale = ignoreTimeScale;
    tween.onComplete = std::move(callback);
    return tween;
}

Tween& Tweens::DelayedCall(const Tracked& owner, float delay, std::function<void()> callback, bool ignoreTimeScale) {
    Handle<const Tracked> alive = &owner;
    return DelayedCall(
        delay,
        [alive, callback = std::move(callback)] {
            if (alive) callback();
        },
        ignoreTimeScale);
}

void Tweens::Kill(TweenId id, bool complete) { System().Kill(id, complete); }
void Tweens::KillTarget(SceneObject* target) { System().KillTarget(target); }
void Tweens::KillAll() { System().KillAll(); }
bool Tweens::IsAlive(TweenId id) { return System().IsAlive(id); }

}  // namespace engine
