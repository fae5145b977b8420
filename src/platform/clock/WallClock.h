// WallClock: the calendar time of the device, local and UTC, or a fake one for tests and scenarios.
// The fake belongs to the current runtime (a new runtime starts on the real clock); without a
// runtime it is process-wide.
#pragma once
#include <cstdint>

#include "platform/clock/DateTime.h"

namespace engine {

class WallClock {
public:
    static DateTime Now();      // local time
    static DateTime UtcNow();
    static int64_t EpochSeconds();   // whole seconds since 1970-01-01 00:00 UTC, fractions dropped
    static int UtcOffsetMinutes();   // local minus UTC

    // The fake: stands still at `utc` (local = utc + offset) until advanced, or, when asked, also
    // moves on with the runtime's unscaled frame time.
    static void SetFake(DateTime utc, int utcOffsetMinutes, bool advanceWithFrames = false);
    static void Advance(double seconds);   // on the real clock: starts a fake from now
    static void ClearFake();
    static bool IsFake();
};

}  // namespace engine
