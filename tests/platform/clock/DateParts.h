// A date from its parts for clock tests; a date that cannot exist fails the test.
#pragma once
#include <gtest/gtest.h>

#include <optional>

#include "platform/clock/DateTime.h"

namespace clocktest {

inline engine::DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                           int millisecond = 0) {
    std::optional<engine::DateTime> time = engine::DateTime::FromParts(year, month, day, hour, minute, second, millisecond);
    EXPECT_TRUE(time.has_value());
    return time.value_or(engine::DateTime());
}

}  // namespace clocktest
