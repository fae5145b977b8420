// Bindings<Args...>: the callbacks a widget runs when it is used (a button's click, a slider's change).
//
//     button->onClick.AddListener(this, &UpgradeButton::Buy);
//     button->onClick.AddListener([this] { panel->SetActive(false); }, this);
//     button->onClick.RemoveListenersOf(this);
//
// Callbacks run in the order they were added; an invoke walks the list as it stood when it began, so
// a callback that adds or removes bindings changes the next invoke only.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct BindingId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const BindingId&) const = default;
};

template <class... Args> class Bindings {
public:
    // owner is only a key for RemoveListenersOf; it may be null.
    BindingId AddListener(std::function<void(Args...)> call, const void* owner = nullptr) {
        auto next = std::make_shared<List>(list ? *list : List{});
        BindingId id{++lastId};
        next->push_back({id, owner, std::move(call)});
        list = std::move(next);
        return id;
    }

    template <class Receiver> BindingId AddListener(Receiver* receiver, void (Receiver::*handler)(Args...)) {
        return AddListener([receiver, handler](Args... args) { (receiver->*handler)(args...); }, receiver);
    }

    void RemoveListener(BindingId id) {
        RemoveIf([id](const Binding& binding) { return binding.id == id; });
    }
    void RemoveListenersOf(const void* owner) {
        RemoveIf([owner](const Binding& binding) { return binding.owner == owner; });
    }
    void RemoveAllListeners() { list.reset(); }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = list;
        if (!snapshot) return;
        for (const Binding& binding : *snapshot) binding.call(args...);
    }

    size_t size() const { return list ? list->size() : 0; }
    bool empty() const { return size() == 0; }

private:
    struct Binding {
        BindingId id;
        const void* owner;
        std::function<void(Args...)> call;
    };
    using List = std::vector<Binding>;

    template <class Predicate> void RemoveIf(Predicate predicate) {
        if (!list || std::none_of(list->begin(), list->end(), predicate)) return;
        auto next = std::make_shared<List>(*list);
        std::erase_if(*next, predicate);
        list = std::move(next);
    }

    std::shared_ptr<const List> list;
    uint64_t lastId = 0;
};

}  // namespace engine
