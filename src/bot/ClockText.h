// Game seconds as "mm:ss", the way the autopilot's reports print times.
#pragma once
#include <algorithm>
#include <cstdio>
#include <string>

inline std::string Clock(float seconds) {
    const int whole = int(std::max(seconds, 0.0f));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}
