/*
 * Holds a moment as signed milliseconds from 1970-01-01 00:00 and turns it into calendar parts or
 * text and back. Parts are worked out afresh from that one number, with divisions that round
 * toward the past so that dates before 1970 come out right. Writing and parsing share one
 * tokenizer: a pattern becomes field and literal tokens, which ToString appends in order and
 * PatternReader consumes in order. Parsed parts go through FromParts, which rejects values out of
 * range, while epoch input and arithmetic are clamped instead.
 */
#include "platform/clock/DateTime.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <cmath>
#include <vector>

#include "platform/clock/Culture.h"

namespace engine {

namespace {

constexpr int64_t millisecondsPerSecond = 1000;
constexpr int64_t millisecondsPerDay = 86400 * millisecondsPerSecond;
// The header's default for epochMilliseconds is this same number, which makes a default DateTime
// equal to MinValue(); change both together.
constexpr int64_t minMilliseconds = -62135596800000;   // 0001-01-01 00:00:00.000
constexpr int64_t maxMilliseconds = 253402300799999;   // 9999-12-31 23:59:59.999

// Rounds toward negative infinity where plain division rounds toward zero. One millisecond before
// 1970 is -1 and must fall on day -1, 1969-12-31, not on day 0.
int64_t FloorDivide(int64_t value, int64_t divisor) {
    int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's civil algorithms).
int64_t DaysFromCivil(int64_t year, int month, int day) {
    // January and February are counted with the year before. The year then runs from March to
    // February and a leap day comes at its very end, where it shifts no other month.
    year -= month <= 2;
    int64_t era = FloorDivide(year, 400);
    int64_t yearOfEra = year - era * 400;
    // The days before a month counted from March are (153 * m + 2) / 5: 0 for March, 31 for April,
    // 61 for May, 92 for June.
    int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era is 400 years or 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 1970-01-01 the era is 4 and the day of era 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    int year, month, day;
};

Civil CivilFromDays(int64_t days) {
    days += 719468;
    int64_t era = FloorDivide(days, 146097);
    int64_t dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on an era's final day:
    // 146096 - 100 + 4 - 1 = 145999 gives year 399, while without it the result would be 400,
    // outside the era.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    int day = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    // Back from months counted from March: index 0 is March, 9 is December, and 10 and 11 are
    // January and February, which belong to the next calendar year.
    int month = int(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    int64_t year = yearOfEra + era * 400 + (month <= 2);
    return {int(year), month, day};
}

int64_t ClampMilliseconds(int64_t milliseconds) {
    return std::clamp(milliseconds, minMilliseconds, maxMilliseconds);
}

// A format pattern split into fields (a letter repeated) and literal text.
struct FormatToken {
    char field = 0;   // 0: literal
    int count = 0;
    std::string literal;
};

// Each letter here needs a case in both AppendField and PatternReader::ReadField; other characters
// are literal text.
constexpr std::string_view fieldLetters = "yMdHhmsft";

// "yyyy-MM" becomes three tokens: field y with count 4, literal "-", field M with count 2.
std::vector<FormatToken> Tokenize(std::string_view format) {
    std::vector<FormatToken> tokens;
    auto addLiteral = [&tokens](char c) {
        // Neighbouring literal characters share one token; a new one starts only at the beginning
        // or after a field.
        if (tokens.empty() || tokens.back().field != 0) tokens.push_back({});
        tokens.back().literal += c;
    };
    for (size_t i = 0; i < format.size();) {
        char c = format[i];
        if (fieldLetters.find(c) != std::string_view::npos) {
            size_t end = format.find_first_not_of(c, i);
            if (end == std::string_view::npos) end = format.size();
            tokens.push_back({c, int(end - i), {}});
            i = end;
        } else if (c == '\'' || c == '"') {
            size_t end = format.find(c, i + 1);
            // An unclosed quote runs to the end of the pattern. The min below then keeps i from
            // passing the end.
            if (end == std::string_view::npos) end = format.size();
            for (char quoted : format.substr(i + 1, end - i - 1)) addLiteral(quoted);
            i = std::min(end + 1, format.size());
        } else if (c == '\\' && i + 1 < format.size()) {
            addLiteral(format[i + 1]);
            i += 2;
        } else {
            addLiteral(c);
            ++i;
        }
    }
    return tokens;
}

void AppendNumber(std::string& out, int value, int minimumDigits) {
    std::string digits = std::to_string(value);
    // The width is a minimum, so longer numbers are written whole. The test also keeps the
    // unsigned subtraction from wrapping.
    if (int(digits.size()) < minimumDigits) out.append(size_t(minimumDigits) - digits.size(), '0');
    out += digits;
}

std::string_view Designator(const Culture& culture, int hour) {
    return hour < 12 ? culture.amDesignator : culture.pmDesignator;
}

void AppendField(std::string& out, const DateTime& time, const FormatToken& token, const Culture& culture) {
    int count = token.count;
    // Runs longer than two letters write the same as two; years and fractions use the full count
    // instead.
    int width = std::min(count, 2);
    switch (token.field) {
    // One or two letters drop the century: 2005 is "5" with y, "05" with yy and "2005" with yyyy.
    case 'y': AppendNumber(out, count <= 2 ? time.Year() % 100 : time.Year(), count); break;
    case 'M': AppendNumber(out, time.Month(), width); break;
    case 'd': AppendNumber(out, time.Day(), width); break;
    case 'H': AppendNumber(out, time.Hour(), width); break;
    // The 12-hour clock has no 0: hours 0 and 12 both show 12, and 13 shows 1.
    case 'h': AppendNumber(out, time.Hour() % 12 == 0 ? 12 : time.Hour() % 12, width); break;
    case 'm': AppendNumber(out, time.Minute(), width); break;
    case 's': AppendNumber(out, time.Second(), width); break;
    case 'f': {
        std::string milliseconds;
        // Padded to three digits before being cut or extended, so that 5 ms gives "005" for fff,
        // "00" for ff and "00500" for fffff.
        AppendNumber(milliseconds, time.Millisecond(), 3);
        milliseconds.resize(size_t(count), '0');
        out += milliseconds;
        break;
    }
    case 't': {
        std::string_view designator = Designator(culture, time.Hour());
        out += count == 1 ? designator.substr(0, 1) : designator;
        break;
    }
    default: assert(false && "not a field letter");
    }
}

// Reads the fields of one pattern from the text; everything must match and nothing be left over.
class PatternReader {
public:
    // Keeps a view of the text and a reference to the culture, so both must outlive the reader.
    // Position and parts are not reset, so a reader serves for one Read.
    PatternReader(std::string_view text, const Culture& culture) : text(text), culture(culture) {}

    std::optional<DateTime> Read(const std::vector<FormatToken>& tokens) {
        for (const FormatToken& token : tokens)
            if (!(token.field ? ReadField(token) : ReadLiteral(token.literal))) return std::nullopt;
        if (position != text.size()) return std::nullopt;
        int hour = hour24;
        if (hour12) {
            if (hour24 >= 0) return std::nullopt;   // both clocks given
            // Joined only after the whole pattern is read, since the designator may come before or
            // after the hour. 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15; without a
            // designator the hour counts as morning.
            hour = *hour12 % 12 + (afternoon ? 12 : 0);
        }
        // An hour24 still at -1 means no H field was read and becomes midnight. FromParts then
        // rejects dates such as 30 February.
        return DateTime::FromParts(year, month, day, std::max(hour, 0), minute, second, millisecond);
    }

private:
    bool ReadLiteral(std::string_view literal) {
        // position stays within the text, so substr cannot throw; a tail that is too short simply
        // compares unequal.
        if (text.substr(position, literal.size()) != literal) return false;
        position += literal.size();
        return true;
    }

    std::optional<int> ReadDigits(int fewest, int most) {
        constexpr int tooLarge = 100000000;
        int value = 0;
        int digits = 0;
        while (digits < most && position < text.size() && std::isdigit(static_cast<unsigned char>(text[position]))) {
            int digit = text[position++] - '0';
            // Testing before multiplying bounds the value: at most 99999999 * 10 + 9 = 999999999,
            // which fits an int.
            value = value < tooLarge ? value * 10 + digit : tooLarge;   // no field is that long; fails later
            ++digits;
        }
        if (digits < fewest) return std::nullopt;
        return value;
    }

    bool ReadYear(int count) {
        if (count <= 2) {
            auto shortYear = ReadDigits(count, 2);
            if (!shortYear) return false;
            // Two-digit years span 1950 to 2049: 49 is read as 2049 and 50 as 1950.
            year = *shortYear + (*shortYear <= 49 ? 2000 : 1900);
            return true;
        }
        // yyyy takes exactly four digits; yyy takes three or four, because the writer does not cut
        // a longer year.
        auto fullYear = ReadDigits(count, std::max(count, 4));
        if (fullYear) year = *fullYear;
        return fullYear.has_value();
    }

    bool ReadFraction(int count) {
        auto digits = ReadDigits(count, count);
        if (!digits) return false;
        int scaled = *digits;
        // Scales to milliseconds: "5" for f becomes 500, "25" for ff becomes 250, and "1239" for
        // ffff is cut to 123.
        for (int i = count; i < 3; ++i) scaled *= 10;
        for (int i = 3; i < count; ++i) scaled /= 10;
        millisecond = scaled;
        return true;
    }

    bool ReadDesignator(int count) {
        for (bool pm : {false, true}) {
            std::string_view designator = pm ? culture.pmDesignator : culture.amDesignator;
            if (count == 1) designator = designator.substr(0, 1);
            // An empty designator would match anywhere and be taken for a morning, so it is
            // skipped.
            if (designator.empty() || !MatchesIgnoringCase(designator)) continue;
            position += designator.size();
            afternoon = pm;
            return true;
        }
        return culture.amDesignator.empty();   // a culture without designators writes nothing here
    }

    bool MatchesIgnoringCase(std::string_view word) const {
        if (text.size() - position < word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[position + i])) !=
                std::tolower(static_cast<unsigned char>(word[i])))
                return false;
        return true;
    }

    bool ReadInto(int& field, int count) {
        // A single letter accepts one or two digits, as in "3/7" and "12/25" for M/d; a doubled
        // letter needs exactly two.
        auto value = ReadDigits(std::min(count, 2), 2);
        if (value) field = *value;
        return value.has_value();
    }

    bool ReadField(const FormatToken& token) {
        switch (token.field) {
        case 'y': return ReadYear(token.count);
        case 'M': return ReadInto(month, token.count);
        case 'd': return ReadInto(day, token.count);
        case 'H': return ReadInto(hour24, token.count);
        case 'h': {
            int value = 0;
            if (!ReadInto(value, token.count) || value < 1 || value > 12) return false;
            hour12 = value;
            return true;
        }
        case 'm': return ReadInto(minute, token.count);
        case 's': return ReadInto(second, token.count);
        case 'f': return ReadFraction(token.count);
        case 't': return ReadDesignator(token.count);
        default: return false;
        }
    }

    std::string_view text;
    const Culture& culture;
    size_t position = 0;
    int year = 1, month = 1, day = 1, hour24 = -1, minute = 0, second = 0, millisecond = 0;
    std::optional<int> hour12;
    bool afternoon = false;
};

std::string_view Trim(std::string_view text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
    // The month must be checked before DaysInMonth, which asserts on it and uses it as an array
    // index.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (millisecond < 0 || millisecond > 999) return std::nullopt;
    int64_t seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return DateTime(seconds * millisecondsPerSecond + millisecond);
}

DateTime DateTime::FromEpochMilliseconds(int64_t milliseconds) { return DateTime(ClampMilliseconds(milliseconds)); }
DateTime DateTime::MinValue() { return DateTime(minMilliseconds); }
DateTime DateTime::MaxValue() { return DateTime(maxMilliseconds); }

// Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    assert(month >= 1 && month <= 12);
    return month == 2 && IsLeapYear(year) ? 29 : days[size_t(month - 1)];
}

int DateTime::Year() const { return CivilFromDays(FloorDivide(epochMilliseconds, millisecondsPerDay)).year; }
int DateTime::Month() const { return CivilFromDays(FloorDivide(epochMilliseconds, millisecondsPerDay)).month; }
int DateTime::Day() const { return CivilFromDays(FloorDivide(epochMilliseconds, millisecondsPerDay)).day; }

int DateTime::Hour() const {
    // The remainder after a floored day is 0 or more. For -1 ms the day is -1 and the remainder
    // 86399999, which gives hour 23.
    int64_t ofDay = epochMilliseconds - FloorDivide(epochMilliseconds, millisecondsPerDay) * millisecondsPerDay;
    return int(ofDay / 3600000);
}

// A remainder keeps the sign of its left side, so 60 is added and the second % 60 folds 60 back to
// 0. Minute -1, just before 1970, becomes 59. Second() and Millisecond() work the same way.
int DateTime::Minute() const { return int(FloorDivide(epochMilliseconds, 60000) % 60 + 60) % 60; }
int DateTime::Second() const { return int(FloorDivide(epochMilliseconds, 1000) % 60 + 60) % 60; }
int DateTime::Millisecond() const { return int(epochMilliseconds % 1000 + 1000) % 1000; }

int DateTime::DayOfYear() const {
    int64_t days = FloorDivide(epochMilliseconds, millisecondsPerDay);
    return int(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

int DateTime::DayOfWeek() const {
    int64_t days = FloorDivide(epochMilliseconds, millisecondsPerDay);
    return int(((days + 4) % 7 + 7) % 7);   // 1970-01-01 was a Thursday
}

DateTime DateTime::Date() const {
    // MinValue() is itself a midnight, so rounding down cannot leave the allowed range.
    return DateTime(FloorDivide(epochMilliseconds, millisecondsPerDay) * millisecondsPerDay);
}

int64_t DateTime::EpochSeconds() const { return FloorDivide(epochMilliseconds, millisecondsPerSecond); }

DateTime DateTime::AddMilliseconds(int64_t milliseconds) const {
    // The distance left to the limit on that side. Cutting the step to it before adding keeps even
    // the largest int64_t step from overflowing.
    int64_t room = milliseconds >= 0 ? maxMilliseconds - epochMilliseconds : minMilliseconds - epochMilliseconds;
    return DateTime(milliseconds >= 0 ? epochMilliseconds + std::min(milliseconds, room)
                                      : epochMilliseconds + std::max(milliseconds, room));
}

DateTime DateTime::AddSeconds(double seconds) const {
    double milliseconds = std::round(seconds * 1000.0);
    // NaN would pass through the clamp below, and converting it to an integer is undefined, so the
    // time is returned unchanged.
    if (std::isnan(milliseconds)) return *this;
    // Clamped while still a double, because converting an infinite or oversized value to int64_t
    // is undefined. This span already reaches from one limit to the other.
    constexpr double span = double(maxMilliseconds - minMilliseconds);
    return AddMilliseconds(int64_t(std::clamp(milliseconds, -span, span)));
}

DateTime DateTime::AddDays(double days) const { return AddSeconds(days * 86400.0); }

double DateTime::SecondsSince(const DateTime& earlier) const {
    return double(epochMilliseconds - earlier.epochMilliseconds) / 1000.0;
}

// Uses the invariant culture, so the text does not depend on the device culture and Parse(text)
// can read it back.
std::string DateTime::ToString() const { return ToString(sortableFormat, Culture::Invariant()); }
std::string DateTime::ToString(std::string_view format) const { return ToString(format, Culture::Current()); }

std::string DateTime::ToString(std::string_view format, const Culture& culture) const {
    std::string out;
    for (const FormatToken& token : Tokenize(format)) {
        if (token.field)
            AppendField(out, *this, token, culture);
        else
            out += token.literal;
    }
    return out;
}

std::string DateTime::ToString(const Culture& culture) const { return ToString(culture.GeneralPattern(), culture); }
std::string DateTime::ToShortDateString() const { return ToShortDateString(Culture::Current()); }

std::string DateTime::ToShortDateString(const Culture& culture) const {
    return ToString(culture.shortDatePattern, culture);
}

std::string DateTime::ToLongTimeString() const { return ToLongTimeString(Culture::Current()); }

std::string DateTime::ToLongTimeString(const Culture& culture) const {
    return ToString(culture.longTimePattern, culture);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    return ParseExact(text, sortableFormat, Culture::Invariant());
}

std::optional<DateTime> DateTime::Parse(std::string_view text, const Culture& culture) {
    // Each pattern has to match the whole text, so a date followed by a time is not mistaken for
    // the short date. A short date alone gives midnight.
    for (const std::string& pattern :
         {culture.GeneralPattern(), std::string(culture.shortDatePattern), std::string(sortableFormat)})
        if (auto parsed = ParseExact(text, pattern, culture)) return parsed;
    return std::nullopt;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
    return ParseExact(text, format, Culture::Current());
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format,
                                             const Culture& culture) {
    // The reader and the tokens are temporaries that last until Read returns; the result is a
    // plain value and refers to neither.
    return PatternReader(Trim(text), culture).Read(Tokenize(format));
}

}  // namespace engine
