#include "platform/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float value) { fill = value >= 0 ? std::min(value, 1.0f) : 0.0f; }   // NaN reads as empty

}  // namespace engine
