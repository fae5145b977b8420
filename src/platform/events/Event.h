// Event<Args...>: an ordered list of (receiver, member function) subscriptions.
//
//     hub.OnMoneyChange.Subscribe(this, &PayableBaseClass::MoneyChanged);
//     hub.OnMoneyChange.Raise();
//
// Subscribing twice runs twice; Unsubscribe removes the last equal pair and ignores unknown ones. A
// raise walks the list as it stood when the raise began: changes made by handlers count from the
// next raise. Each change replaces the list as a whole, so a raise never sees a half-changed list.
#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    template <class Receiver> void Subscribe(Receiver* receiver, void (Receiver::*handler)(Args...)) {
        auto next = std::make_shared<List>(list ? *list : List{});
        next->push_back(MakeSubscription(receiver, handler));
        list = std::move(next);
    }

    template <class Receiver> void Unsubscribe(Receiver* receiver, void (Receiver::*handler)(Args...)) {
        if (!list) return;
        Subscription probe = MakeSubscription(receiver, handler);
        for (size_t i = list->size(); i-- > 0;) {
            if (!(*list)[i].SameAs(probe)) continue;
            auto next = std::make_shared<List>(*list);
            next->erase(next->begin() + long(i));
            list = std::move(next);
            return;
        }
    }

    // Removes every subscription of a receiver (for objects going away).
    void UnsubscribeAll(const void* receiver) {
        if (!list) return;
        auto next = std::make_shared<List>(*list);
        std::erase_if(*next, [receiver](const Subscription& s) { return s.receiver == receiver; });
        list = std::move(next);
    }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = list;   // the list as it stood when the raise began
        if (!snapshot) return;
        for (const Subscription& subscription : *snapshot) subscription.call(args...);
    }

    bool empty() const { return !list || list->empty(); }
    size_t size() const { return list ? list->size() : 0; }

private:
    struct Subscription {
        const void* receiver;
        unsigned char handlerKey[2 * sizeof(void*)];
        size_t handlerKeySize;
        std::function<void(Args...)> call;
        bool SameAs(const Subscription& other) const {
            return receiver == other.receiver && handlerKeySize == other.handlerKeySize &&
                   std::memcmp(handlerKey, other.handlerKey, handlerKeySize) == 0;
        }
    };
    using List = std::vector<Subscription>;

    template <class Receiver> static Subscription MakeSubscription(Receiver* receiver, void (Receiver::*handler)(Args...)) {
        static_assert(sizeof(handler) <= 2 * sizeof(void*), "member function pointer too large");
        Subscription s{receiver, {}, sizeof(handler), [receiver, handler](Args... args) { (receiver->*handler)(args...); }};
        std::memcpy(s.handlerKey, &handler, sizeof(handler));
        return s;
    }

    std::shared_ptr<const List> list;
};

}  // namespace engine
