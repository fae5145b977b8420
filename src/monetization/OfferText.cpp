/*
 * Formats the offers' texts as strings.
 */
#include "monetization/OfferText.h"

#include <algorithm>
#include <cstdio>

namespace offer_text {

std::string Countdown(float seconds) {
    // Clamping first keeps the cast in range. 125.9 gives 02:05, and 3600 wraps to 00:00.
    const long whole = long(std::clamp(seconds, 0.0f, 1e9f));
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld", whole / 60 % 60, whole % 60);
    return text;
}

std::string ChestPanel(int amount) { return "Money <size=+20>+" + std::to_string(amount) + "$</size>"; }

std::string ChestInGame(int amount) { return "<size=+3>+$" + std::to_string(amount) + "</size>"; }

}  // namespace offer_text
