// MapRevenueData: a franchise's idle bank. It lives in memory for the run of the game and is never
// saved; Asset gives the one bank of a name, so a timer made again by a reload finds the same bank.
#pragma once
#include <string>

class MapRevenueData {
public:
    // The current runtime's bank of this name, made with storedValue on first use.
    static MapRevenueData& Asset(const std::string& name, int storedValue = 0);

    int currentRevenue = 0;
};
