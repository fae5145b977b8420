/*
 * Tests the simulated network state. Reachability sets and reads it, subscribers to
 * reachabilityChanged hear of real changes only, and a new Runtime starts online.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Runtime.h"
#include "platform/services/Reachability.h"
#include "platform/services/Services.h"
#include "platform/services/ServicesSystem.h"

using namespace engine;

namespace {

class ReachabilityListener {
public:
    void Changed(bool reachable) { seen.push_back(reachable); }
    std::vector<bool> seen;
};

TEST(Reachability, TogglesAndTellsListenersOfEachChange) {
    Runtime runtime;
    ReachabilityListener listener;
    Services::Local().reachabilityChanged.Subscribe(&listener, &ReachabilityListener::Changed);
    EXPECT_TRUE(Reachability::IsReachable());

    Reachability::SetReachable(false);
    // Repeats the current state on purpose: the listener must record one false, not two.
    Reachability::SetReachable(false);
    EXPECT_FALSE(Reachability::IsReachable());
    Reachability::SetReachable(true);
    EXPECT_TRUE(Reachability::IsReachable());
    EXPECT_EQ(listener.seen, (std::vector<bool>{false, true}));
}

TEST(Reachability, ANewRuntimeIsOnlineAgain) {
    {
        // Going offline in a runtime that then ends must leave no trace in the next one.
        Runtime runtime;
        Reachability::SetReachable(false);
    }
    Runtime runtime;
    EXPECT_TRUE(Reachability::IsReachable());
}

}  // namespace
