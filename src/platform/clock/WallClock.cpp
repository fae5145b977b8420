/*
 * Tells the time from the system clock, or from stored state while a fake is set. The state is
 * looked up on each call: the current runtime's when it has a WallClockSystem, otherwise one
 * shared by the process. Local time is UTC plus an offset in minutes, for real and fake clocks
 * alike.
 */
#include "platform/clock/WallClock.h"

#include <chrono>
#include <ctime>

#include "platform/clock/WallClockSystem.h"

namespace engine {

namespace {

int64_t RealEpochMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int RealUtcOffsetMinutes(int64_t epochMilliseconds) {
    std::time_t seconds = std::time_t(epochMilliseconds / 1000);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    // tm_gmtoff is in seconds east of UTC: 19800 becomes 330 minutes.
    return int(local.tm_gmtoff / 60);
}

}  // namespace

WallClockState& CurrentWallClockState() {
    static WallClockState processState;
    if (Runtime::HasCurrent())
        if (auto* system = Runtime::Current().Get<WallClockSystem>()) return system->state();
    return processState;
}

DateTime WallClock::UtcNow() {
    const WallClockState& state = CurrentWallClockState();
    return state.faked ? state.fakeUtc : DateTime::FromEpochMilliseconds(RealEpochMilliseconds());
}

int WallClock::UtcOffsetMinutes() {
    const WallClockState& state = CurrentWallClockState();
    return state.faked ? state.fakeOffsetMinutes : RealUtcOffsetMinutes(RealEpochMilliseconds());
}

DateTime WallClock::Now() {
    const WallClockState& state = CurrentWallClockState();
    if (state.faked) return state.fakeUtc.AddMilliseconds(int64_t(state.fakeOffsetMinutes) * 60000);
    // One reading serves both the time and its offset, so a daylight-saving change between two
    // readings cannot mix them.
    int64_t now = RealEpochMilliseconds();
    return DateTime::FromEpochMilliseconds(now + int64_t(RealUtcOffsetMinutes(now)) * 60000);
}

int64_t WallClock::EpochSeconds() { return UtcNow().EpochSeconds(); }

void WallClock::SetFake(DateTime utc, int utcOffsetMinutes, bool advanceWithFrames) {
    WallClockState& state = CurrentWallClockState();
    state.faked = true;
    state.fakeUtc = utc;
    state.fakeOffsetMinutes = utcOffsetMinutes;
    state.advanceWithFrames = advanceWithFrames;
    // Drops the fraction of a millisecond carried from an earlier fake, so the new one starts
    // exactly at utc.
    state.unappliedMilliseconds = 0;
}

// Moving a real clock starts a fake from the present moment, so a scenario can jump ahead without
// choosing a start.
void WallClock::Advance(double seconds) {
    // Both arguments are read before SetFake runs, so they still come from the real clock.
    if (!IsFake()) SetFake(UtcNow(), UtcOffsetMinutes());
    WallClockState& state = CurrentWallClockState();
    state.fakeUtc = state.fakeUtc.AddSeconds(seconds);
}

void WallClock::ClearFake() {
    WallClockState& state = CurrentWallClockState();
    // The fake time and offset stay stored but are ignored while faked is false.
    state.faked = false;
    state.advanceWithFrames = false;
}

bool WallClock::IsFake() { return CurrentWallClockState().faked; }

}  // namespace engine
