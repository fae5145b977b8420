// The easing curves themselves, inline so that the tween loop evaluates them without a call. The
// polynomial curves compute both halves of an in-out curve and pick one, so they take no branch; the
// exponential, elastic and bounce curves keep theirs.
#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/tween/Ease.h"

namespace engine::curves {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float backOvershoot = 1.70158f;

inline float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

inline float OutElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
}

inline float InElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * pi / 3));
}

inline float InOutElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    constexpr float c = 2 * pi / 4.5f;
    return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                    : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
}

inline float InSine(float t) { return 1 - std::cos(t * pi / 2); }
inline float InQuad(float t) { return t * t; }
inline float InCubic(float t) { return t * t * t; }
inline float InQuart(float t) { return t * t * t * t; }
inline float InExpo(float t) { return t <= 0 ? 0.0f : std::pow(2.0f, 10 * t - 10); }
inline float InBack(float t) { return (backOvershoot + 1) * t * t * t - backOvershoot * t * t; }
inline float InBounce(float t) { return 1 - OutBounce(1 - t); }
// A flash curve: a quick burst that settles on the end value without overshooting it.
inline float InFlash(float t) { return t * t * t; }

template <class In> float Out(In in, float t) { return 1 - in(1 - t); }

// Both halves, then a pick: cheap curves cost less than a mispredicted branch.
template <class In> float InOutPicked(In in, float t) {
    float first = in(2 * t) / 2;
    float second = 1 - in(2 - 2 * t) / 2;
    return t < 0.5f ? first : second;
}

template <class In> float InOutBranched(In in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

// Progress 0..1 to eased progress; lands exactly on 1.
inline float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float eased = t;
    switch (ease) {
        case Ease::Linear: break;
        case Ease::InSine: eased = InSine(t); break;
        case Ease::OutSine: eased = Out(InSine, t); break;
        case Ease::InOutSine: eased = InOutBranched(InSine, t); break;
        case Ease::InQuad: eased = InQuad(t); break;
        case Ease::OutQuad: eased = Out(InQuad, t); break;
        case Ease::InOutQuad: eased = InOutPicked(InQuad, t); break;
        case Ease::InCubic: eased = InCubic(t); break;
        case Ease::OutCubic: eased = Out(InCubic, t); break;
        case Ease::InOutCubic: eased = InOutPicked(InCubic, t); break;
        case Ease::InQuart: eased = InQuart(t); break;
        case Ease::OutQuart: eased = Out(InQuart, t); break;
        case Ease::InOutQuart: eased = InOutPicked(InQuart, t); break;
        case Ease::InExpo: eased = InExpo(t); break;
        case Ease::OutExpo: eased = Out(InExpo, t); break;
        case Ease::InOutExpo: eased = InOutBranched(InExpo, t); break;
        case Ease::InBack: eased = InBack(t); break;
        case Ease::OutBack: eased = Out(InBack, t); break;
        case Ease::InOutBack: eased = InOutPicked(InBack, t); break;
        case Ease::InElastic: eased = InElastic(t); break;
        case Ease::OutElastic: eased = OutElastic(t); break;
        case Ease::InOutElastic: eased = InOutElastic(t); break;
        case Ease::InBounce: eased = InBounce(t); break;
        case Ease::OutBounce: eased = OutBounce(t); break;
        case Ease::InOutBounce: eased = InOutBranched(InBounce, t); break;
        case Ease::InFlash: eased = InFlash(t); break;
        case Ease::OutFlash: eased = Out(InFlash, t); break;
        case Ease::InOutFlash: eased = InOutPicked(InFlash, t); break;
    }
    return t >= 1 ? 1.0f : eased;   // every curve lands exactly on its end value
}

}  // namespace engine::curves
