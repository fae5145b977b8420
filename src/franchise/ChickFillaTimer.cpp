/*
 * Adds nothing of its own to the base timer's revenue handling.
 */
#include "franchise/ChickFillaTimer.h"

void ChickFillaTimer::GiveRevenue() { TimerBaseClass::GiveRevenue(); }
