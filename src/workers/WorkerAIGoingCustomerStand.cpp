/*
 * Carries bottles to a counter and hands them over. The methods share currentTarget:
 * SetCustomerStand fills it at random while it is null, Tick walks to it, ThinkOtherWay may
 * replace it after an incomplete hand-over, and Exit clears it so the next trip draws anew. The
 * state returns to deciding when the counter reports success or the first bottle slot is found
 * empty.
 */
#include "workers/WorkerAIGoingCustomerStand.h"

#include "core/IdleLevelDataManager.h"
#include "customers/CustomerManager.h"
#include "platform/navigation/NavAgent.h"
#include "platform/time/Time.h"
#include "stations/Bottle.h"
#include "workers/WorkerAIDecisionState.h"
#include "workers/WorkerAIManager.h"
#include "workers/WorkerSteps.h"

using namespace worker_steps;

namespace {

glm::vec3 DeliverPoint(const CustomerManager* counter) { return PointOf(counter->WorkerDeliverPosition, counter->transform()); }

}  // namespace

void WorkerAIGoingCustomerStand::Enter(WorkerAIManager* manager) {
    timer = 0;
    SetCustomerStand(manager);
    ShowCarrying(manager, true);
}

void WorkerAIGoingCustomerStand::SetCustomerStand(WorkerAIManager* manager) {
    IdleLevelDataManager* level = Level();
    // Does nothing once a target is set, which is why Tick can call it every frame; it matters
    // only while no counter could be chosen.
    if (!level || level->currentCustomerManagers.empty() || currentTarget) return;
    currentTarget = AnyOf(level->currentCustomerManagers);
    if (!currentTarget) return;
    if (manager->agent) manager->agent->Resume();
    WalkTo(manager, DeliverPoint(currentTarget));
}

void WorkerAIGoingCustomerStand::Tick(WorkerAIManager* manager) {
    SetCustomerStand(manager);
    if (!currentTarget) return;
    timer += engine::Time::Delta();
    // Restarting from zero drops the excess, so the gap between two refreshes is never below
    // destinationRefresh.
    if (timer >= destinationRefresh) {
        WalkTo(manager, DeliverPoint(currentTarget));
        timer = 0;
    }
    if (DistanceTo(manager, DeliverPoint(currentTarget)) <= arrivalDistance && manager->HandsFree()) GiveBottles(manager);
}

// A full counter keeps the rest of the bottles on the worker; with no other counter free it stays
// and tries again next frame.
void WorkerAIGoingCustomerStand::GiveBottles(WorkerAIManager* manager) {
    // Tick returns early without a target, so currentTarget is not null here; a new caller must
    // ensure the same.
    if (currentTarget->RegsiterBottles(manager->standartBottles)) {
        manager->SwitchState(manager->decisionState.get());
        return;
    }
    ThinkOtherWay(manager);
}

void WorkerAIGoingCustomerStand::Exit(WorkerAIManager* manager) {
    ShowCarrying(manager, false);
    // The bottle-fetching state only adds to this count, so it must be back at 0 before the next
    // shelf visit.
    manager->currentBottleCount = 0;
    currentTarget = nullptr;
}

bool WorkerAIGoingCustomerStand::ThinkOtherWay(WorkerAIManager* manager) {
    const Bottle* first = manager->standartBottles.empty() ? nullptr : manager->standartBottles.front();
    // Slots are filled from index 0, so an inactive front slot is read as an empty hand.
    if (!first || !first->gameObject()->activeSelf()) {
        manager->SwitchState(manager->decisionState.get());
        return false;
    }
    IdleLevelDataManager* level = Level();
    // The replacement is the first counter with room in list order, not a random one as at the
    // start of the trip.
    CustomerManager* counter =
        level ? FirstWhere(level->currentCustomerManagers, [](CustomerManager* c) { return c->isNotFull(); }) : nullptr;
    if (!counter) return false;
    currentTarget = counter;
    WalkTo(manager, counter->transform()->position());
    return true;
}
