// CarrierState: one state of a carrier's state machine (the character's or a worker's). The carrier
// holds one current state and hands it every frame and every trigger contact.
#pragma once

namespace engine {
class Collider;
}

template <class Manager> class CarrierState {
public:
    virtual ~CarrierState() = default;

    virtual void Enter(Manager* manager) = 0;
    virtual void Tick(Manager* manager) = 0;
    virtual void Exit(Manager* manager) = 0;
    virtual void TriggerEnter(Manager* manager, engine::Collider* other) = 0;
    virtual void TriggerExit(Manager* manager, engine::Collider* other) = 0;
    virtual void TriggerStay(Manager* manager, engine::Collider* other) = 0;
};

// Exits the current state and enters `next`. Enter may switch again, so nothing touches `current`
// after it.
template <class Manager, class State> void SwitchCarrierState(Manager* manager, State*& current, State* next) {
    if (!next) return;
    if (current) current->Exit(manager);
    current = next;
    next->Enter(manager);
}
