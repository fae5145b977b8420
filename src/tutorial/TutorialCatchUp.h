// Steps 4 to 9 are asked for at a moment: a potato grows, the character picks chips up. A player who
// is a move ahead of the hints makes that moment before the step before it shows, and the hint would
// then wait a whole round of play. While such a step is next, the manager asks here whether what the
// moment leaves behind still holds (a grown potato, chips in hand) and makes the request again.
//
// The fields, counters and hands it asks about stand on floors above the tutorial; the player floor
// answers for them (player/TutorialMoments.h). With no answer given, no step is due.
#pragma once

using TutorialStepDueQuery = bool (*)(int step);
void SetTutorialStepDueQuery(TutorialStepDueQuery query);
bool TutorialStepDue(int step);   // false for every step without such a moment
