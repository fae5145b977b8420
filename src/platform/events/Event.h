// Event<Args...>: an ordered list of (receiver, member function) subscriptions.
//
//     hub.OnMoneyChange.Subscribe(this, &PayableBaseClass::MoneyChanged);
//     hub.OnMoneyChange.Raise();
//
// Subscribing twice runs twice; Unsubscribe removes the last equal pair and ignores unknown ones. A
// raise walks the list as it stood when the raise began: changes made by handlers count from the
// next raise. Each change replaces the list as a whole, so a raise never sees a half-changed list.
// Subscribe also returns a token naming that one subscription; engine::Subscriptions (Subscriptions.h)
// keeps such tokens and removes them together, safely after the event itself is gone.
//
// Index: token | event
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
// The part of an event that a token may outlive: the event drops it when it goes away.
class EventList {
public:
    virtual void Remove(uint64_t id) = 0;

protected:
    ~EventList() = default;
};
}  // namespace detail

// One subscription of one event; Remove does nothing once the event is gone or the subscription was removed.
class SubscriptionToken {
public:
    SubscriptionToken() = default;
    SubscriptionToken(std::weak_ptr<detail::EventList> list, uint64_t id) : list(std::move(list)), id(id) {}
    void Remove() {
        if (auto alive = list.lock()) alive->Remove(id);
        list.reset();
    }

private:
    std::weak_ptr<detail::EventList> list;
    uint64_t id = 0;
};

template <class... Args> class Event {
public:
    Event() = default;
    // A copy starts with the same subscriptions; tokens keep naming the original's.
    Event(const Event& other) { CopyListOf(other); }
    Event& operator=(const Event& other) {
        if (this != &other) CopyListOf(other);
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    template <class Receiver> SubscriptionToken Subscribe(Receiver* receiver, void (Receiver::*handler)(Args...)) {
        if (!core) core = std::make_shared<Core>();
        auto next = std::make_shared<List>(core->list ? *core->list : List{});
        next->push_back(MakeSubscription(receiver, handler, ++core->lastId));
        core->list = std::move(next);
        return SubscriptionToken(core, core->lastId);
    }

    template <class Receiver> void Unsubscribe(Receiver* receiver, void (Receiver::*handler)(Args...)) {
        if (!core || !core->list) return;
        const List& list = *core->list;
        Subscription probe = MakeSubscription(receiver, handler, 0);
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i].SameAs(probe)) return core->EraseAt(i);
        }
    }

    // Removes every subscription of a receiver (for objects going away).
    void UnsubscribeAll(const void* receiver) {
        if (!core || !core->list) return;
        auto next = std::make_shared<List>(*core->list);
        std::erase_if(*next, [receiver](const Subscription& s) { return s.receiver == receiver; });
        core->list = std::move(next);
    }

    void Raise(Args... args) const {
        if (!core) return;
        std::shared_ptr<const List> snapshot = core->list;   // the list as it stood when the raise began
        if (!snapshot) return;
        for (const Subscription& subscription : *snapshot) subscription.call(args...);
    }

    bool empty() const { return size() == 0; }
    size_t size() const { return core && core->list ? core->list->size() : 0; }

private:
    struct Subscription {
        const void* receiver;
        unsigned char handlerKey[2 * sizeof(void*)];
        size_t handlerKeySize;
        uint64_t id;
        std::function<void(Args...)> call;
        bool SameAs(const Subscription& other) const {
            return receiver == other.receiver && handlerKeySize == other.handlerKeySize &&
                   std::memcmp(handlerKey, other.handlerKey, handlerKeySize) == 0;
        }
    };
    using List = std::vector<Subscription>;

    struct Core final : detail::EventList {
        std::shared_ptr<const List> list;
        uint64_t lastId = 0;

        void EraseAt(size_t index) {
            auto next = std::make_shared<List>(*list);
            next->erase(next->begin() + long(index));
            list = std::move(next);
        }
        void Remove(uint64_t id) override {
            if (!list) return;
            for (size_t i = 0; i < list->size(); ++i) {
                if ((*list)[i].id == id) return EraseAt(i);
            }
        }
    };

    template <class Receiver>
    static Subscription MakeSubscription(Receiver* receiver, void (Receiver::*handler)(Args...), uint64_t id) {
        static_assert(sizeof(handler) <= 2 * sizeof(void*), "member function pointer too large");
        Subscription s{receiver, {}, sizeof(handler), id, [receiver, handler](Args... args) { (receiver->*handler)(args...); }};
        std::memcpy(s.handlerKey, &handler, sizeof(handler));
        return s;
    }

    void CopyListOf(const Event& other) {
        core.reset();
        if (!other.core) return;
        core = std::make_shared<Core>();
        core->list = other.core->list;
        core->lastId = other.core->lastId;
    }

    std::shared_ptr<Core> core;   // made at the first subscription
};

}  // namespace engine
