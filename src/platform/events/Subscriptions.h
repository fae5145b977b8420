// Subscriptions: the subscriptions one owner holds, written once and removed together.
//
//     subscriptions.Add(hub->OnMoneyChange, this, &PayableBaseClass::MoneyChanged);   // in OnActivate
//     subscriptions.Clear();                                                         // in OnDeactivate
//
// Clear (and the destructor) removes exactly the subscriptions added here, from the events they were
// added to, and leaves alone any event that is already gone. Removal counts from the next raise, as
// with Event::Unsubscribe.
#pragma once
#include <type_traits>
#include <vector>

#include "platform/events/Event.h"

namespace engine {

class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Clear(); }

    template <class Receiver, class... Args>
    void Add(Event<Args...>& event, std::type_identity_t<Receiver>* receiver, void (Receiver::*handler)(Args...)) {
        tokens.push_back(event.Subscribe(receiver, handler));
    }

    void Clear() {
        for (SubscriptionToken& token : tokens) token.Remove();
        tokens.clear();
    }

    bool empty() const { return tokens.empty(); }

private:
    std::vector<SubscriptionToken> tokens;
};

}  // namespace engine
