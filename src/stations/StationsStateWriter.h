// The stations folder's part of the state dump: for a component that is one of its stations, the
// station's kind, counts, state and timers go into entry; false for any other component.
#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Component;
}

bool WriteStationState(const engine::Component& component, nlohmann::json& entry);
