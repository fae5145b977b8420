/*
 * Tests when and in what order CallbackQueue runs posted work. The fixture gives the queue a clock
 * that reads its own now field, so a test moves time by assigning to now and then calls RunDue.
 * The callbacks append to ran, which the tests compare as a list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/CallbackQueue.h"

using namespace engine;

namespace {

class CallbackQueueTest : public ::testing::Test {
protected:
    double now = 0;
    CallbackQueue queue{[this] { return now; }};
    std::vector<std::string> ran;
};

TEST_F(CallbackQueueTest, RunsDueCallbacksByTimeThenByPostingOrder) {
    queue.Post(2, [&] { ran.push_back("late"); });
    queue.Post(1, [&] { ran.push_back("first"); });
    queue.Post(1, [&] { ran.push_back("second"); });
    now = 0.5;
    queue.RunDue();
    EXPECT_TRUE(ran.empty());
    now = 3;
    queue.RunDue();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "late"}));
    EXPECT_EQ(queue.pendingCount(), 0u);
}

// Both callbacks are due at time 1 and the canceller was posted first, so it runs first and must
// still be able to stop the other. It captures victim by reference because the id is assigned only
// after the canceller is posted.
TEST_F(CallbackQueueTest, ACallbackCancelledByOneDueInTheSameFrameDoesNotRun) {
    CallbackId victim;
    queue.Post(1, [&] {
        ran.push_back("canceller");
        queue.Cancel(victim);
    });
    victim = queue.Post(1, [&] { ran.push_back("victim"); });
    now = 1;
    queue.RunDue();
    EXPECT_EQ(ran, std::vector<std::string>{"canceller"});
}

TEST_F(CallbackQueueTest, CallbacksPostedWhileRunningWaitForTheNextFrame) {
    queue.Post(0, [&] {
        ran.push_back("outer");
        queue.Post(0, [&] { ran.push_back("inner"); });
    });
    queue.RunDue();
    EXPECT_EQ(ran, std::vector<std::string>{"outer"});
    queue.RunDue();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

}  // namespace
