// The offers' part of the state dump: offers on the floor with their seconds left, boosters running,
// the ticket gifts; null outside a franchise.
#pragma once
#include <nlohmann/json.hpp>

nlohmann::json OffersDump();
