// Reachability: whether the device has an internet connection, in the current runtime. On unless
// data/config/services.json, a scenario or the client turns it off. While unreachable, advertisement
// loads and remote-configuration fetches fail.
#pragma once

namespace engine {

class Reachability {
public:
    static bool IsReachable();
    static void SetReachable(bool reachable);   // raises ServicesSystem::reachabilityChanged on a change
};

}  // namespace engine
