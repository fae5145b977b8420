// The level's dining room as guests who eat in see it: the chairs of the level data's
// currentChairManagers, in that order. A table that is not shown (its pad not bought) has no seats.
#pragma once

class ChairManager;

namespace dining {

ChairManager* FirstOpenSeat();   // the first free chair of an open, clean table, or none
bool HasTables();                // some table is shown, clean or dirty

}  // namespace dining
