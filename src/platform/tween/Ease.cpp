/*
 * Offers the curves as an ordinary function and translates between them and their names. Both name
 * lookups scan one table from the front, so a curve without a row there cannot be found by name.
 */
#include "platform/tween/Ease.h"

#include "platform/tween/EaseCurves.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// The size must match the rows: a surplus entry would be Linear with an empty name.
constexpr std::array<std::pair<Ease, std::string_view>, 28> names{{
    {Ease::Linear, "Linear"},       {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"}, {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},     {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"}, {Ease::InExpo, "InExpo"},       {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"}, {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"}, {Ease::InElastic, "InElastic"},   {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"}, {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"}, {Ease::InFlash, "InFlash"},   {Ease::OutFlash, "OutFlash"},
    {Ease::InOutFlash, "InOutFlash"},
}};

}  // namespace

float EvaluateEase(Ease ease, float t) { return curves::Evaluate(ease, t); }

// The match is exact and case-sensitive, so "inquad" gives nullopt and the caller picks the
// fallback.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (auto [ease, easeName] : names)
        if (easeName == name) return ease;
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    for (auto [candidate, easeName] : names)
        if (candidate == ease) return easeName;
    // Reached only by a value that has no row in the table.
    return "Linear";
}

}  // namespace engine
