#include "platform/clock/WallClockSystem.h"

#include <cmath>

namespace engine {

// Whole milliseconds are applied and the rest carried, so 60 frames of 1/60 s make exactly a second.
void WallClockSystem::Frame(float delta) {
    if (!clockState.faked || !clockState.advanceWithFrames) return;
    clockState.unappliedMilliseconds += double(Runtime::Current().clock().unscaledDelta) * 1000.0;
    double whole = std::floor(clockState.unappliedMilliseconds);
    clockState.unappliedMilliseconds -= whole;
    clockState.fakeUtc = clockState.fakeUtc.AddMilliseconds(int64_t(whole));
}

}  // namespace engine
