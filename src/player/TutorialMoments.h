// The player floor's answer to the tutorial's catching up (tutorial/TutorialCatchUp.h): whether what
// step 4 to 9's moment leaves behind still holds — a grown potato, chips ready or in hand, bottles on
// a counter or in hand. The player's prefabs give it to the tutorial.
#pragma once

bool TutorialMomentHolds(int step);   // false for every step without such a moment
