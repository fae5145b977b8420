/*
 * Checks the rules of Event: a handler is an object paired with a member function, Raise passes
 * its arguments to the list as it stood when the raise began, and changes made by a handler count
 * from the next raise. The listeners record what they hear, so each test compares a log or a
 * counter afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/events/Event.h"

using engine::Event;

namespace {

struct Listener {
    Event<int>* event = nullptr;
    std::vector<int> heard;
    void Hear(int value) { heard.push_back(value); }
    void HearOnce(int value) {
        heard.push_back(value);
        // Edits the subscription list while the raise that made this call is still running. The
        // event pointer starts null, so a test must set it before raising.
        event->Unsubscribe(this, &Listener::HearOnce);
    }
    void Other(int value) { heard.push_back(-value); }
};

}  // namespace

TEST(Event, DuplicatesRunOncePerSubscriptionAndUnsubscribeRemovesOne) {
    Event<int> event;
    Listener a;
    event.Subscribe(&a, &Listener::Hear);
    event.Subscribe(&a, &Listener::Hear);
    event.Raise(1);
    event.Unsubscribe(&a, &Listener::Hear);
    event.Raise(2);
    EXPECT_EQ(a.heard, (std::vector<int>{1, 1, 2}));
}

TEST(Event, UnknownPairsAreIgnored) {
    Event<int> event;
    Listener a, b;
    event.Raise(5);   // nobody listens: nothing happens
    event.Subscribe(&a, &Listener::Hear);
    event.Unsubscribe(&b, &Listener::Hear);
    event.Unsubscribe(&a, &Listener::Other);
    event.Raise(3);
    EXPECT_EQ(a.heard, (std::vector<int>{3}));
}

TEST(Event, ARaiseUsesTheListAsItStoodWhenItBegan) {
    Event<int> event;
    Listener self, later;
    self.event = &event;
    event.Subscribe(&self, &Listener::HearOnce);
    event.Subscribe(&later, &Listener::Hear);
    event.Raise(7);
    event.Raise(8);
    EXPECT_EQ(self.heard, (std::vector<int>{7})) << "unsubscribing itself still completes that raise";
    EXPECT_EQ(later.heard, (std::vector<int>{7, 8})) << "the other handlers of that raise still run";
}

TEST(Event, SubscribingDuringARaiseCountsFromTheNextRaise) {
    Event<> event;
    int calls = 0;
    struct Adder {
        Event<>* event;
        int* calls;
        void Add() {
            ++*calls;
            event->Subscribe(this, &Adder::Add);
        }
    } adder{&event, &calls};
    event.Subscribe(&adder, &Adder::Add);
    event.Raise();
    EXPECT_EQ(calls, 1);
    event.Raise();
    // The first raise runs one entry and adds a second; the next runs both, so 1 + 2 = 3. The two
    // entries added meanwhile wait for a third raise.
    EXPECT_EQ(calls, 3);
}
