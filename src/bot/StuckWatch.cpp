/*
 * Measures progress against the distance at the window's start, so small gains add up until they
 * reach minProgress.
 */
#include "bot/StuckWatch.h"

void StuckWatch::Reset(float now, float remaining) {
    best = remaining;
    windowStart = now;
}

bool StuckWatch::Update(float now, float remaining) {
    if (remaining <= best - minProgress) {
        Reset(now, remaining);
        return false;
    }
    if (now - windowStart < window) return false;
    Reset(now, remaining);
    return true;
}
