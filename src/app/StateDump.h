// StateDump: the game's state as JSON, for scenarios and acceptance checks. Versioned: a reader checks
// "version" before anything else (see README).
//
// Besides the keys the README lists, the dump holds:
//   "loading":   the scene load under way (buildIndex, progress, failed, problems as "file: /pointer:
//                message"); a failed load stays here, the game left in the scene it was in. Else null.
//   "franchise": name, progress (0..1), level, completed; null outside a franchise.
//   "stations":  every station the level data's registries reach, in registry order, then every
//                station of the scenes that no registry holds (hidden ones), in scene order. Each has
//                kind, path, active, registered, counts and, where the class has them, state and flags.
//   "pads":      the pads of "unlockers", then of "Upgraders", then the others of the scenes: path,
//                key, registry, priceLeft, price, active, completed (its saved record; null when the
//                pad keeps none), adForm, bar, affordable and, for levelled upgraders, level.
//   "player":    path, position, state (the carry state's class name), carrying, capacity, speed, paying.
//   "agents":    customers, workers and drive-thru cars (and any other walking agent): kind, path, id,
//                position and what each has of state, in scene order.
// Each game folder writes its own part (a *StateWriter beside its classes); this file puts them
// together with the engine's own state (save, analytics, texts, buttons, loading).
// Floats are rounded (positions to 1 mm) so that two runs of the same scenario dump the same text.
#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

constexpr int stateDumpVersion = 2;

// Reads only: dumping changes nothing in the game.
nlohmann::json DumpState(engine::Runtime& runtime);
nlohmann::json DumpAnalytics();   // the "analytics" part alone: the events of the running session
