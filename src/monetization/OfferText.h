// The texts of the offers: countdowns and the chest's amount (rich-text size tags).
#pragma once
#include <string>

namespace offer_text {

// "MM:SS" of the time left: the minutes within the hour and the seconds within the minute.
std::string Countdown(float seconds);
std::string ChestPanel(int amount);    // "Money <size=+20>+150$</size>"
std::string ChestInGame(int amount);   // "<size=+3>+$150</size>"

}  // namespace offer_text
