/*
 * Both calls forward to the current runtime's ServicesSystem, which holds the flag, so each
 * runtime has its own.
 */
#include "platform/services/Reachability.h"

#include "platform/services/Services.h"
#include "platform/services/ServicesSystem.h"

namespace engine {

bool Reachability::IsReachable() { return Services::Local().reachable(); }

void Reachability::SetReachable(bool reachable) { Services::Local().SetReachable(reachable); }

}  // namespace engine
