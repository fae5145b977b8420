/*
 * Checks Subscriptions, a list kept by a listener that subscribes to events and takes those
 * subscriptions back on Clear or when it is destroyed. List and event may go away in either order,
 * and an event may be moved or copied in between. The listeners write to a log owned by the test,
 * so it must outlive them while events are raised.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/events/Subscriptions.h"

using engine::Event;
using engine::Subscriptions;

namespace {

// Writes what it hears into a log shared by every holder of a test, so that order shows.
struct SubscribedListener {
    // Inside the parentheses name and log mean the parameters, not the members, so the string is
    // moved from the argument.
    SubscribedListener(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}

    std::string name;
    std::vector<std::string>* log;
    // Declared last and so destroyed first: the subscriptions are dropped while name still exists.
    Subscriptions subscriptions;

    void Hear() { log->push_back(name); }
    void HearValue(int value) { log->push_back(name + std::to_string(value)); }
    void HearAndStop() {
        log->push_back(name + "!");
        subscriptions.Clear();
    }
};

}  // namespace

TEST(Subscriptions, KeepOrderAndDuplicatesAndRemoveOnlyTheirOwn) {
    Event<> event;
    std::vector<std::string> log;
    SubscribedListener a{"a", &log}, b{"b", &log};
    a.subscriptions.Add(event, &a, &SubscribedListener::Hear);
    b.subscriptions.Add(event, &b, &SubscribedListener::Hear);
    event.Subscribe(&a, &SubscribedListener::Hear);   // the same pair, subscribed outside the list
    a.subscriptions.Add(event, &a, &SubscribedListener::Hear);
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "a"}));

    log.clear();
    // The event holds a, b, a, a, where the third was made outside the list. All three a entries
    // are the same pair, so only the position tells which stayed: b, a is right, while a, b would
    // mean the wrong one was kept.
    a.subscriptions.Clear();
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"})) << "the subscription made outside the list stays, after b";
    EXPECT_TRUE(a.subscriptions.empty());
}

TEST(Subscriptions, OneListHoldsEventsOfEverySignature) {
    Event<> plain;
    Event<int> valued;
    std::vector<std::string> log;
    SubscribedListener a{"a", &log};
    a.subscriptions.Add(plain, &a, &SubscribedListener::Hear);
    a.subscriptions.Add(valued, &a, &SubscribedListener::HearValue);
    plain.Raise();
    valued.Raise(3);
    a.subscriptions.Clear();
    plain.Raise();
    valued.Raise(4);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a3"}));
    // Empty events show that the entries were really removed, not just silenced.
    EXPECT_TRUE(plain.empty());
    EXPECT_TRUE(valued.empty());
}

TEST(Subscriptions, ClearingDuringARaiseCountsFromTheNextRaise) {
    Event<> event;
    std::vector<std::string> log;
    SubscribedListener a{"a", &log}, b{"b", &log};
    a.subscriptions.Add(event, &a, &SubscribedListener::HearAndStop);
    b.subscriptions.Add(event, &b, &SubscribedListener::Hear);
    a.subscriptions.Add(event, &a, &SubscribedListener::Hear);
    event.Raise();
    event.Raise();
    // In the first raise a! clears its list, but b and a's second handler still run. In the second
    // only b is left.
    EXPECT_EQ(log, (std::vector<std::string>{"a!", "b", "a", "b"}));
}

TEST(Subscriptions, AddingAgainAfterClearRunsOncePerRaise) {
    Event<> event;
    std::vector<std::string> log;
    SubscribedListener a{"a", &log};
    for (int round = 0; round < 3; ++round) {
        a.subscriptions.Add(event, &a, &SubscribedListener::Hear);
        event.Raise();
        // Without this the rounds would log 1, 2 and 3 calls and the last raise 3 more: nine
        // entries instead of three.
        a.subscriptions.Clear();
    }
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "a"}));
}

TEST(Subscriptions, TheEventMayGoFirst) {
    std::vector<std::string> log;
    SubscribedListener a{"a", &log};
    {
        auto event = std::make_unique<Event<>>();
        a.subscriptions.Add(*event, &a, &SubscribedListener::Hear);
        event->Raise();
    }
    a.subscriptions.Clear();   // the event is gone: nothing to remove, nothing touched
    auto second = std::make_unique<Event<>>();
    a.subscriptions.Add(*second, &a, &SubscribedListener::Hear);
    second.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}   // the destructor meets a gone event too

TEST(Subscriptions, AnOwnerGoingAwayLeavesTheEvent) {
    Event<int> event;
    std::vector<std::string> log;
    SubscribedListener stays{"s", &log};
    stays.subscriptions.Add(event, &stays, &SubscribedListener::HearValue);
    {
        // Nothing calls Clear for this listener: the end of the block destroys its list, which
        // takes l out of the event, so the second raise reaches s alone.
        SubscribedListener leaves{"l", &log};
        leaves.subscriptions.Add(event, &leaves, &SubscribedListener::HearValue);
        event.Raise(1);
    }
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"s1", "l1", "s2"}));
    EXPECT_EQ(event.size(), 1u);
}

TEST(Subscriptions, FollowAMovedEventAndLeaveACopyAlone) {
    std::vector<std::string> log;
    SubscribedListener a{"a", &log};
    Event<> original;
    a.subscriptions.Add(original, &a, &SubscribedListener::Hear);
    // The copy gets an entry that a's list does not track, while the move below carries the
    // tracked one along. Clear therefore empties moved, and the single "a" in the log comes from
    // copy.
    Event<> copy = original;
    Event<> moved = std::move(original);
    a.subscriptions.Clear();
    moved.Raise();
    copy.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a"})) << "the copy keeps its own subscription";
    EXPECT_TRUE(moved.empty());
}
