// DateTime: a calendar date and time of day to the millisecond, years 1 to 9999, without a zone
// (WallClock says whether a value is local or UTC). Text forms use .NET-style patterns: yyyy yy MM M
// dd d HH H hh h mm m ss s fff tt, 'quoted' or \escaped literals.
//
// Index: making | parts | arithmetic | text
#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Culture;

class DateTime {
public:
    static constexpr std::string_view sortableFormat = "yyyy-MM-dd HH:mm:ss";

    // Making. FromParts gives nothing for a part out of range (13th month, 30 February, 24 o'clock).
    constexpr DateTime() = default;   // 0001-01-01 00:00:00
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0);
    static DateTime FromEpochMilliseconds(int64_t milliseconds);   // since 1970-01-01 00:00, clamped
    static DateTime FromEpochSeconds(int64_t seconds) { return FromEpochMilliseconds(seconds * 1000); }
    static DateTime MinValue();
    static DateTime MaxValue();

    // Parts.
    int Year() const;
    int Month() const;         // 1..12
    int Day() const;           // 1..31
    int Hour() const;          // 0..23
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfYear() const;     // 1..366
    int DayOfWeek() const;     // 0 Sunday .. 6 Saturday
    DateTime Date() const;     // the same day at midnight
    int64_t EpochMilliseconds() const { return epochMilliseconds; }
    int64_t EpochSeconds() const;   // whole seconds, fractions dropped toward the past
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Arithmetic; results are clamped to MinValue..MaxValue.
    DateTime AddMilliseconds(int64_t milliseconds) const;
    DateTime AddSeconds(double seconds) const;   // rounded to the millisecond
    DateTime AddDays(double days) const;
    double SecondsSince(const DateTime& earlier) const;   // negative when `earlier` is later
    auto operator<=>(const DateTime&) const = default;

    // Text. ToString() and Parse(text) use "yyyy-MM-dd HH:mm:ss"; the culture forms use the device
    // culture unless one is given. The parsers accept exactly what the matching writer writes (and
    // surrounding blanks) and give nothing for anything else.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
    std::string ToString(std::string_view format, const Culture& culture) const;
    std::string ToString(const Culture& culture) const;   // the culture's general form: date and long time
    std::string ToShortDateString() const;
    std::string ToShortDateString(const Culture& culture) const;
    std::string ToLongTimeString() const;
    std::string ToLongTimeString(const Culture& culture) const;

    static std::optional<DateTime> Parse(std::string_view text);
    // The culture's general form, its short date alone, or the sortable form.
    static std::optional<DateTime> Parse(std::string_view text, const Culture& culture);
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format,
                                              const Culture& culture);

private:
    explicit constexpr DateTime(int64_t milliseconds) : epochMilliseconds(milliseconds) {}

    int64_t epochMilliseconds = -62135596800000;   // 0001-01-01 00:00:00
};

}  // namespace engine
