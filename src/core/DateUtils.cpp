#include "core/DateUtils.h"

#include <algorithm>
#include <limits>

#include "platform/clock/WallClock.h"

// The identifier is a 32-bit number; past 2038 it stays at the largest one rather than wrapping.
int DateUtils::EpochTime() {
    int64_t seconds = engine::WallClock::EpochSeconds();
    return int(std::clamp<int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
