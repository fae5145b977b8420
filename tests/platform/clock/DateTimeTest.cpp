/*
 * Checks a date and time type with millisecond steps that runs from year 1 to the end of year
 * 9999. The tests build a moment from parts and compare it with its epoch value, with the result
 * of arithmetic, or with the text a culture writes for it. Reading text gives an optional, so bad
 * input shows up as an empty result and not as a wrong date. Parse works from a culture's own
 * patterns, while ParseExact takes the pattern from the caller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/clock/Culture.h"
#include "platform/clock/DateTime.h"
#include "platform/clock/DateParts.h"

using namespace engine;

namespace {

using clocktest::At;

const Culture& Named(const char* name) {
    const Culture* culture = Culture::Find(name);
    // EXPECT rather than ASSERT, because ASSERT can be used only in functions returning void. A
    // missing culture fails the test, and the fallback below keeps the returned reference valid.
    EXPECT_NE(culture, nullptr) << name;
    return culture ? *culture : Culture::Invariant();
}

}  // namespace

TEST(DateTimeParts, ComeBackAsTheyWentIn) {
    DateTime time = At(2024, 3, 1, 12, 34, 56, 789);
    // 1 March 2024 is day 19783 after 1 January 1970; times 86400 that is 1709251200 s, and
    // 12:34:56 adds 45296 s.
    EXPECT_EQ(time.EpochMilliseconds(), 1709296496789);
    EXPECT_EQ(time.Year(), 2024);
    EXPECT_EQ(time.Month(), 3);
    EXPECT_EQ(time.Day(), 1);
    EXPECT_EQ(time.Hour(), 12);
    EXPECT_EQ(time.Minute(), 34);
    EXPECT_EQ(time.Second(), 56);
    EXPECT_EQ(time.Millisecond(), 789);
    // 31 days of January, 29 of February in a leap year, and 1.
    EXPECT_EQ(time.DayOfYear(), 61);
    EXPECT_EQ(time.Date(), At(2024, 3, 1));
}

TEST(DateTimeParts, HoldBeforeNineteenSeventyAndAtTheEndsOfTheRange) {
    DateTime beforeEpoch = DateTime::FromEpochMilliseconds(-1);
    EXPECT_EQ(beforeEpoch, At(1969, 12, 31, 23, 59, 59, 999));
    // Must round down: dividing -1 ms by 1000 in integers would give 0, a second that has not
    // begun yet.
    EXPECT_EQ(beforeEpoch.EpochSeconds(), -1);
    // A default DateTime is the first moment of the range, not the 1970 epoch.
    EXPECT_EQ(DateTime(), At(1, 1, 1));
    EXPECT_EQ(DateTime::MaxValue(), At(9999, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(At(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(At(2024, 1, 1).DayOfWeek(), 1);   // a Monday
    EXPECT_EQ(At(1, 1, 1).DayOfWeek(), 1);
}

TEST(DateTimeParts, OutOfRangeGivesNothing) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
    };
    // Each case puts one field just past its limit and keeps the others valid, so a missing check
    // on that field shows up. 1900 has no 29 February because it divides by 100 but not by 400.
    for (Case c : {Case{2023, 2, 29, 0, 0, 0, 0}, Case{1900, 2, 29, 0, 0, 0, 0}, Case{2024, 13, 1, 0, 0, 0, 0},
                   Case{2024, 0, 1, 0, 0, 0, 0}, Case{2024, 4, 31, 0, 0, 0, 0}, Case{2024, 1, 1, 24, 0, 0, 0},
                   Case{2024, 1, 1, 0, 60, 0, 0}, Case{2024, 1, 1, 0, 0, 60, 0}, Case{2024, 1, 1, 0, 0, 0, 1000},
                   Case{0, 1, 1, 0, 0, 0, 0}, Case{10000, 1, 1, 0, 0, 0, 0}})
        EXPECT_FALSE(DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond))
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
    // 2000 divides by 400, so it is a leap year.
    EXPECT_TRUE(DateTime::FromParts(2000, 2, 29));
}

TEST(DateTimeArithmetic, CrossesDaysMonthsAndYears) {
    EXPECT_EQ(At(2024, 2, 28, 23, 0).AddDays(1), At(2024, 2, 29, 23, 0));
    EXPECT_EQ(At(2023, 12, 31, 23, 59, 59).AddSeconds(1), At(2024, 1, 1));
    EXPECT_EQ(At(1970, 1, 1).AddSeconds(-0.5), At(1969, 12, 31, 23, 59, 59, 500));
    // One day back from 1 March is 29 February, and another half day gives noon on the 28th.
    EXPECT_EQ(At(2024, 3, 1).AddDays(-1.5), At(2024, 2, 28, 12));
    // 0.4 ms is less than the smallest step and is lost.
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(0.0004), At(2024, 1, 1));
    EXPECT_DOUBLE_EQ(At(2024, 1, 1, 2, 30).SecondsSince(At(2024, 1, 1)), 9000.0);
    EXPECT_DOUBLE_EQ(At(2024, 1, 1).SecondsSince(At(2024, 1, 1, 0, 0, 1, 500)), -1.5);
}

TEST(DateTimeArithmetic, StopsAtTheEndsOfTheRange) {
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    // A result this large does not fit a 64-bit integer, and converting such a double is undefined
    // in C++, so the limit has to be applied before the conversion.
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1e300), DateTime::MinValue());
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(1e300), DateTime::MaxValue());
    // NaN compares false with both ends of the range, so a clamp alone would not catch it; the
    // time has to stay as it was.
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(std::nan("")), At(2024, 1, 1));
}

TEST(DateTimeArithmetic, ComparesInTimeOrder) {
    EXPECT_LT(At(2024, 1, 1), At(2024, 1, 1, 0, 0, 0, 1));
    EXPECT_GT(At(2025, 1, 1), At(2024, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(At(2024, 5, 5, 5), At(2024, 5, 5).AddSeconds(5 * 3600));
    EXPECT_NE(At(2024, 5, 5), At(2024, 5, 6));
}

// What each culture writes for one moment, and that it reads its own text back.
struct CultureCase {
    const char* culture;
    // Needs whole seconds: the general text shows no milliseconds, so a fraction would be lost and
    // the read-back comparison would fail.
    DateTime time;
    const char* shortDate;
    const char* longTime;
};

class DateTimeCultureText : public ::testing::TestWithParam<CultureCase> {};

TEST_P(DateTimeCultureText, WritesItsPatternsAndReadsThemBack) {
    const CultureCase& c = GetParam();
    const Culture& culture = Named(c.culture);
    EXPECT_EQ(c.time.ToShortDateString(culture), c.shortDate);
    EXPECT_EQ(c.time.ToLongTimeString(culture), c.longTime);
    std::string general = c.time.ToString(culture);
    EXPECT_EQ(general, std::string(c.shortDate) + " " + c.longTime);
    // An empty optional is unequal to a time, so a failed parse fails here too.
    EXPECT_EQ(DateTime::Parse(general, culture), c.time);
    // A date without a time is accepted and means midnight.
    EXPECT_EQ(DateTime::Parse(c.shortDate, culture), c.time.Date());
    std::string withDateFormat = culture.GeneralPattern();
    // The general pattern passed explicitly must read back the same as when the culture supplies
    // it.
    EXPECT_EQ(DateTime::ParseExact(c.time.ToString(withDateFormat, culture), withDateFormat, culture), c.time);
}

// 5 March tells the orders of day and month apart: 3/5 in en-US, 05/03 in en-GB. Midnight and noon
// are there for the 12-hour clock, where hour 0 is written as 12 AM and hour 12 as 12 PM. Calling
// value() throws if a listed date cannot exist.
INSTANTIATE_TEST_SUITE_P(
    Cultures, DateTimeCultureText,
    ::testing::Values(CultureCase{"en-US", DateTime::FromParts(2024, 3, 5, 14, 7, 9).value(), "3/5/2024", "2:07:09 PM"},
                      CultureCase{"en-US", DateTime::FromParts(2024, 11, 25, 0, 5, 0).value(), "11/25/2024",
                                  "12:05:00 AM"},
                      CultureCase{"en-US", DateTime::FromParts(2024, 11, 25, 12, 0, 0).value(), "11/25/2024",
                                  "12:00:00 PM"},
                      CultureCase{"en-GB", DateTime::FromParts(2024, 3, 5, 14, 7, 9).value(), "05/03/2024", "14:07:09"},
                      CultureCase{"de-DE", DateTime::FromParts(2024, 3, 5, 9, 7, 9).value(), "05.03.2024", "09:07:09"},
                      CultureCase{"tr-TR", DateTime::FromParts(2031, 12, 31, 23, 59, 59).value(), "31.12.2031",
                                  "23:59:59"},
                      CultureCase{"", DateTime::FromParts(5, 1, 2, 3, 4, 5).value(), "0005-01-02", "03:04:05"}),
    [](const auto& info) {
        // The index keeps names unique, since en-US occurs three times and test names may not
        // repeat.
        std::string name = std::string(*info.param.culture ? info.param.culture : "Invariant") + "_" +
                           std::to_string(info.index);
        // A test name may not contain a dash, so en-US at index 0 becomes en_US_0.
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    });

TEST(DateTimeText, TheSortableFormRoundTrips) {
    DateTime time = At(2024, 7, 8, 9, 10, 11);
    EXPECT_EQ(time.ToString(), "2024-07-08 09:10:11");
    EXPECT_EQ(DateTime::Parse("2024-07-08 09:10:11"), time);
    // White space around the text is skipped, line breaks included.
    EXPECT_EQ(DateTime::Parse("  2024-07-08 09:10:11\n"), time);
}

TEST(DateTimeText, CustomFormatsWriteAndReadTheirFields) {
    const Culture& invariant = Culture::Invariant();
    DateTime time = At(2024, 7, 8, 21, 5, 3, 42);
    struct Case {
        const char* format;
        const char* text;
    };
    // Quotes and a backslash mark literal text: in the last format the escaped H is written as it
    // is and the next two are the hour, giving H21. A single f keeps just the first digit of the
    // 042 milliseconds, which is 0.
    for (Case c : {Case{"dd.MM.yyyy HH:mm:ss.fff", "08.07.2024 21:05:03.042"},
                   Case{"yyyy-MM-dd'T'HH:mm:ss.f", "2024-07-08T21:05:03.0"}, Case{"d/M/yy h:m:s tt", "8/7/24 9:5:3 PM"},
                   Case{"yyyyMMdd\\HHHmmss", "20240708H210503"}}) {
        EXPECT_EQ(time.ToString(c.format, invariant), c.text) << c.format;
        std::optional<DateTime> parsed = DateTime::ParseExact(c.text, c.format, invariant);
        // ASSERT stops the test here, because the next line dereferences the result.
        ASSERT_TRUE(parsed) << c.format;
        // Compares texts and not times, since most of these formats drop something: the one with
        // tt has no milliseconds, so the parsed time is not equal to the original.
        EXPECT_EQ(parsed->ToString(c.format, invariant), c.text) << c.format;
    }
    EXPECT_EQ(time.ToString("yyyy-MM-dd"), "2024-07-08");
}

struct BadText {
    const char* culture;
    const char* text;
};

class DateTimeBadText : public ::testing::TestWithParam<BadText> {};

// The text is read with the culture named beside it; the same text can be right for another
// culture.
TEST_P(DateTimeBadText, IsRejected) {
    EXPECT_FALSE(DateTime::Parse(GetParam().text, Named(GetParam().culture))) << GetParam().text;
}

// Covers impossible dates, missing or extra parts, wrong digit counts, and separators or clocks of
// another culture. With AM or PM the hour runs from 1 to 12, so both 0 and 13 are refused. The
// year of twenty nines exceeds a 64-bit integer, so it has to be refused without overflowing.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateTimeBadText,
    ::testing::Values(BadText{"", ""}, BadText{"", "garbage"}, BadText{"", "2024-02-30 10:00:00"},
                      BadText{"", "2024-13-01 00:00:00"}, BadText{"", "2024-01-01 24:00:00"},
                      BadText{"", "2024-01-01 10:00"}, BadText{"", "2024-01-01 10:00:00 extra"},
                      BadText{"", "20245-01-01 10:00:00"}, BadText{"", "2024-1-01 10:00:00"},
                      BadText{"", "-2024-01-01 10:00:00"}, BadText{"en-US", "13/1/2024 1:00:00 PM"},
                      BadText{"en-US", "1/1/2024 13:00:00 PM"}, BadText{"en-US", "1/1/2024 0:00:00 AM"},
                      BadText{"en-US", "1/1/2024 1:00:00 XM"}, BadText{"en-US", "1/1/2024 1:00:00"},
                      BadText{"en-US", "05.03.2024 14:07:09"}, BadText{"de-DE", "3/5/2024 2:07:09 PM"},
                      BadText{"de-DE", "31.04.2024 10:00:00"}, BadText{"en-GB", "05/03/2024 2:07:09 PM"},
                      BadText{"tr-TR", "\xff\xfe\x00"}, BadText{"en-US", "99999999999999999999/1/1"}));

TEST(DateTimeText, LongGarbageIsRejectedWithoutHarm) {
    EXPECT_FALSE(DateTime::Parse(std::string(100000, '9')));
    std::string longYear(32, 'y');
    EXPECT_FALSE(DateTime::ParseExact("12", longYear, Culture::Invariant()));
    // 32 digits match the 32 letters in width, but their value fits no integer type used for a
    // year; a matching length must not be enough.
    EXPECT_FALSE(DateTime::ParseExact(std::string(32, '9'), longYear, Culture::Invariant()));
}

TEST(Cultures, AreFoundByNameAndLocale) {
    EXPECT_EQ(Culture::Find("xx-XX"), nullptr);
    // The part from the dot or the at sign on is dropped and the underscore becomes a dash.
    // Comparing addresses also shows that both lookups return the same shared object.
    EXPECT_EQ(&Culture::FromLocaleName("de_DE.UTF-8"), Culture::Find("de-DE"));
    EXPECT_EQ(&Culture::FromLocaleName("en_GB@euro"), Culture::Find("en-GB"));
    EXPECT_EQ(&Culture::FromLocaleName("C"), &Culture::Invariant());
    // Adding a culture means raising this count.
    EXPECT_EQ(Culture::All().size(), 5u);
}
