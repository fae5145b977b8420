// DateUtils: the epoch clock used for identifiers (ad impressions, sessions).
#pragma once

class DateUtils {
public:
    // Whole seconds since 1970-01-01 00:00 UTC, fractions dropped.
    static int EpochTime();
};
