/*
 * Checks the wall clock in its real and its fake state, and that the current culture sets the
 * default date texts. A runtime is created before the clock is touched, because the fake time and
 * the culture last only as long as that runtime. Fake times allow exact comparisons; tests on the
 * real clock use bounds, since time moves on between two reads.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/Runtime.h"
#include "platform/clock/Culture.h"
#include "platform/clock/WallClock.h"
#include "platform/clock/DateParts.h"

using namespace engine;

namespace {

using clocktest::At;

// Reads the system clock directly, as a reference that does not depend on WallClock.
int64_t SystemEpochSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

TEST(WallClockFake, GivesLocalAndUtcTimeFromTheOffset) {
    Runtime runtime;
    // The time given is UTC and the offset is in minutes: 23:30 plus 120 is 01:30 on the next day.
    // Epoch seconds follow the UTC time, not the local one.
    WallClock::SetFake(At(2024, 1, 1, 23, 30), 120);
    EXPECT_TRUE(WallClock::IsFake());
    EXPECT_EQ(WallClock::UtcNow(), At(2024, 1, 1, 23, 30));
    EXPECT_EQ(WallClock::Now(), At(2024, 1, 2, 1, 30));
    EXPECT_EQ(WallClock::UtcOffsetMinutes(), 120);
    EXPECT_EQ(WallClock::EpochSeconds(), At(2024, 1, 1, 23, 30).EpochSeconds());
    WallClock::SetFake(At(2024, 1, 1, 0, 30), -300);
    EXPECT_EQ(WallClock::Now(), At(2023, 12, 31, 19, 30));
}

TEST(WallClockFake, StandsStillUntilAdvanced) {
    Runtime runtime;
    WallClock::SetFake(At(2024, 6, 1, 10), 0);
    runtime.StepFrames(30);
    EXPECT_EQ(WallClock::UtcNow(), At(2024, 6, 1, 10));
    WallClock::Advance(90.5);
    EXPECT_EQ(WallClock::UtcNow(), At(2024, 6, 1, 10, 1, 30, 500));
    WallClock::Advance(-3600);
    EXPECT_EQ(WallClock::UtcNow(), At(2024, 6, 1, 9, 1, 30, 500));
}

TEST(WallClockFake, CanFollowTheFramesUnscaledTime) {
    Runtime runtime;
    WallClock::SetFake(At(2024, 6, 1, 10), 0, true);
    runtime.clock().timeScale = 0;   // a rewarded ad pauses the game, not the calendar
    runtime.StepFrames(60, 1.0f / 60);
    // 60 frames of 1/60 s make exactly one second. Fractions must be carried between frames:
    // rounding each to 17 ms would give 1.02 s.
    EXPECT_EQ(WallClock::UtcNow(), At(2024, 6, 1, 10, 0, 1));
}

TEST(WallClockFake, EpochSecondsDropFractions) {
    Runtime runtime;
    WallClock::SetFake(DateTime::FromEpochMilliseconds(1999), 0);
    EXPECT_EQ(WallClock::EpochSeconds(), 1);
}

TEST(WallClockFake, BelongsToItsRuntime) {
    {
        Runtime runtime;
        WallClock::SetFake(At(2024, 6, 1), 0);
        Culture::SetCurrent(*Culture::Find("de-DE"));
    }
    Runtime next;
    EXPECT_FALSE(WallClock::IsFake());
    EXPECT_EQ(&Culture::Current(), &Culture::Invariant());
}

TEST(WallClockFake, ClearingReturnsToTheRealClock) {
    Runtime runtime;
    WallClock::SetFake(At(2001, 1, 1), 0);
    WallClock::ClearFake();
    // Reading the system clock before and after gives bounds that hold even if a second ticks over
    // in between.
    int64_t before = SystemEpochSeconds();
    int64_t now = WallClock::EpochSeconds();
    EXPECT_FALSE(WallClock::IsFake());
    EXPECT_GE(now, before);
    EXPECT_LE(now, SystemEpochSeconds());
}

TEST(WallClockFake, AdvancingTheRealClockStartsAFakeFromNow) {
    Runtime runtime;
    int64_t before = SystemEpochSeconds();
    // No fake is set yet, so Advance takes the current time, adds one day and holds the result as
    // a fake.
    WallClock::Advance(86400);
    EXPECT_TRUE(WallClock::IsFake());
    EXPECT_GE(WallClock::EpochSeconds(), before + 86400);
    EXPECT_LE(WallClock::EpochSeconds(), SystemEpochSeconds() + 86400);
}

TEST(WallClockReal, LocalTimeIsUtcPlusTheOffset) {
    Runtime runtime;
    DateTime utc = WallClock::UtcNow();
    DateTime local = WallClock::Now();
    double offsetSeconds = local.SecondsSince(utc);
    // The two reads happen at slightly different moments, and the offset is in whole minutes,
    // hence the tolerance of a minute.
    EXPECT_NEAR(offsetSeconds, WallClock::UtcOffsetMinutes() * 60.0, 60.0);
}

TEST(WallClockCulture, TheDeviceCultureWritesTheDefaultTexts) {
    Runtime runtime;
    DateTime time = At(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(time.ToShortDateString(), "2024-03-05");
    Culture::SetCurrent(*Culture::Find("en-US"));
    // The culture is looked up when the text is made, so the same DateTime now gives another text.
    EXPECT_EQ(time.ToShortDateString(), "3/5/2024");
    EXPECT_EQ(time.ToLongTimeString(), "2:07:09 PM");
    EXPECT_EQ(time.ToString(Culture::Current()), "3/5/2024 2:07:09 PM");
    EXPECT_EQ(DateTime::ParseExact("3/5/2024 2:07:09 PM", "M/d/yyyy h:mm:ss tt"), time);
}
