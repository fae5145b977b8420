// What a serving place shows of who mans it: its floor marker turns green while someone stands
// there, and the cashier plays the selling pose while it sells. The counters and the drive-thru share it.
#pragma once
#include <glm/glm.hpp>

#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"

namespace serving {

inline constexpr glm::vec4 mannedColor{0, 1, 0, 1};
inline constexpr glm::vec4 unmannedColor{1, 1, 1, 1};

inline void Colour(engine::Image* image, const glm::vec4& color) {
    if (image) image->color = color;
}

inline void SetSelling(engine::Animator* animator, bool value) {
    if (animator) animator->SetBool("isSelling", value);
}

}  // namespace serving
