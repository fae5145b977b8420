// Tables filled and dirtied straight from scripted runs: a full table shows its guests eating, a dirty
// one waits for a carrier, as if its guests had come from the counters and gone.
#pragma once
#include <string>

namespace engine {
class SceneObject;
}

// Seats a guest of the first open counter on every free chair of the table, each with one item; the
// number seated, or -1 with the reason when the object is no shown table or no counter is open.
int FillTable(engine::SceneObject* tableObject, std::string* problem);
// The table turns dirty as when its last guest leaves, with a piece of trash for each chair; false
// with the reason when the object is no shown table or guests still sit at it.
bool DirtyTable(engine::SceneObject* tableObject, std::string* problem);
