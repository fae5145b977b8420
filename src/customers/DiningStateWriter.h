// The dining room's part of the state dump, written once a counter's guests eat in or guests sit:
// on a table's entry its guests, the trash waiting for a carrier and what it has seen (guests fed,
// times cleaned); on a chair's entry its guest and the items on its place; on a customer's entry the
// seat of a guest who eats in. Levels without guests who eat in dump as they always did.
#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Component;
}

class CustomerStandart;

void WriteDiningState(const engine::Component& station, nlohmann::json& entry);
void WriteGuestState(const CustomerStandart& customer, nlohmann::json& entry);
