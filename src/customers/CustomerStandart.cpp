/*
 * Runs one customer as a state machine: SwitchCommand changes between the state objects the
 * customer owns and OnFrame updates the current one. SetDestination reaches the in-line state
 * through a short delayed call. GetPerson sets the order, GetBottle then fills
 * currentHoldingBottle one item per call, and AfterServed picks the state that follows.
 * currentChairmanager is the claim on a seat: AllTablesAreAvalilable takes it, SitDown uses it,
 * and StandUp or OnDeactivate gives it up.
 */
#include "customers/CustomerStandart.h"

#include <cmath>
#include <string>
#include <string_view>

#include "core/CarriedItems.h"
#include "customers/CustomerManager.h"
#include "customers/DiningRoom.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/navigation/NavAgent.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Look.h"
#include "platform/random/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "stations/ChairManager.h"
#include "stations/MoneyAreaManager.h"
#include "stations/TableManager.h"

namespace {

constexpr float agentPause = 0.1f;
constexpr float handOverJumpHeight = 2, handOverTime = 0.2f;
constexpr int mostItemsOrdered = 3;

void Show(engine::Text* text, bool value) {
    if (text) text->gameObject()->SetActive(value);
}

}  // namespace

// Operations used by the counter

void CustomerStandart::SwitchCommand(CustomerStandartCommandBaseClass* command) {
    // The old state exits while it is still current, and the new one is current before it starts,
    // so a start that switches again finds the right state to leave. Passing the current state
    // restarts it.
    if (!command) return;
    if (currentCommand) currentCommand->ExecuteExit(*this);
    currentCommand = command;
    command->ExecuteStart(*this);
}

void CustomerStandart::SetDestination(engine::Transform* destination) {
    if (!destination) return;
    if (agent) agent->SetEnabled(false);
    ArriveLater(destination);
}

void CustomerStandart::ArriveLater(engine::Transform* destination) {
    // The place is kept as a handle and tested in the callback, since it may be gone once the
    // pause is over.
    engine::Handle<engine::SceneObject> place = destination->gameObject();
    engine::Tweens::DelayedCall(
        *this, agentPause,
        [this, place] {
            if (!gameObject()->activeInHierarchy()) return;
            // Comes before the early return, because a customer already on its way out also had
            // its agent turned off by SetDestination and needs it to walk.
            if (agent) agent->SetEnabled(true);
            // Served meanwhile: it is on its way out and must not queue again.
            if (currentCommand == &exitCommand || !place) return;
            currentDestination = place->transform();
            WalkTo(currentDestination->position());
            // A customer moving up the line only gets a new destination; its in-line state is not
            // restarted.
            if (currentCommand != &getInLineCommand) SwitchCommand(&getInLineCommand);
        },
        true);
}

void CustomerStandart::GetPerson() {
    Show(text, false);
    Show(tmProNoSeat, false);
    Show(textParent, false);
    // Both keys are read before either is written, so each customer uses up one at most: the first
    // finds neither and writes FirstCustomer, the second finds that and writes SecondCustomer, and
    // later ones order 1 to mostItemsOrdered.
    firstCustomer = engine::Prefs::HasKey(firstCustomerKey);
    secondCustomer = engine::Prefs::HasKey(secondCustomerKey);
    int order = 1;
    if (!firstCustomer)
        engine::Prefs::SetInt(firstCustomerKey, 1);
    else if (!secondCustomer)
        engine::Prefs::SetInt(secondCustomerKey, 1);
    else
        order = engine::Random::Range(1, mostItemsOrdered + 1);
    bottleCount = order;
    ShowCount();
}

// Moves the last item of the caller's list onto the customer's stack. With an order of 2, the
// first call leaves 1 and returns false; the second leaves 0, switches state and returns true. An
// empty list returns false and changes nothing.
bool CustomerStandart::GetBottle(std::vector<engine::SceneObject*>& bottleList) {
    if (bottleList.empty()) return false;
    SetCarrying(true);
    engine::SceneObject* item = bottleList.back();
    engine::Tweens::KillTarget(item);   // it may still be flying onto the counter
    item->transform()->SetParent(transform());
    glm::vec3 base = stackPosition ? stackPosition->localPosition() : glm::vec3(0);
    // The size is read before the item is added, so the first item lands on the base and the
    // third, with an offset of 1, lands 2 above it.
    glm::vec3 place = base + glm::vec3(0, bottleOffset * float(currentHoldingBottle.size()), 0);
    engine::Tweens::LocalJump(item->transform(), place, handOverJumpHeight, 1, handOverTime);
    currentHoldingBottle.push_back(item);
    --bottleCount;
    ShowCount();
    bottleList.pop_back();
    if (bottleCount > 0) return false;
    // Last, so the next state starts with the whole order on the stack and the item gone from the
    // counter's list.
    SwitchCommand(AfterServed());
    return true;
}

void CustomerStandart::EnableText() {
    Show(textParent, true);
    Show(text, true);
    Show(tmProNoSeat, false);
    Show(productImage, true);
}

void CustomerStandart::DisableText() {
    Show(textParent, false);
    Show(text, false);
    Show(productImage, true);
}

void CustomerStandart::Leave() { SwitchCommand(&exitCommand); }

// Not a plain query: for a guest who eats in it may claim a chair, so call it only when its result
// is switched to.
CustomerStandartCommandBaseClass* CustomerStandart::AfterServed() {
    if (!eatsIn) return &exitCommand;
    if (AllTablesAreAvalilable()) return &getSitStatez;
    return dining::HasTables() ? static_cast<CustomerStandartCommandBaseClass*>(&waitSeatState) : &exitCommand;
}

// Eating in

bool CustomerStandart::AllTablesAreAvalilable() {
    // The new seat is taken before the old one is released, so a failed attempt leaves an earlier
    // claim as it was.
    ChairManager* seat = dining::FirstOpenSeat();
    if (!seat || !seat->Take(gameObject())) return false;
    if (currentChairmanager && currentChairmanager != seat) currentChairmanager->Release(gameObject());
    currentChairmanager = seat;
    return true;
}

void CustomerStandart::SitDown() {
    ChairManager* chair = currentChairmanager;
    if (!chair) return;
    SetWalking(false);
    SetCarrying(false);
    if (agent) {
        agent->ResetPath();
        agent->SetEnabled(false);   // seated, it is no walker the others steer round
    }
    // Placed by hand only once the agent is off, so the two do not both move the customer.
    const glm::vec3 seat = chair->transform()->position();
    transform()->SetPosition(seat);
    DisableText();
    engine::LookTable::Attach(*gameObject(), std::string_view(seatedLook));
    if (TableManager* table = chair->currentTableManager) {
        const glm::vec3 toTable = table->transform()->position() - seat;
        // Turns about the vertical axis only: a table towards +x gives 90 degrees, towards +z
        // gives 0. With no horizontal distance there is no direction, and the rotation stays.
        if (std::abs(toTable.x) > 1e-4f || std::abs(toTable.z) > 1e-4f)
            transform()->SetEulerAngles({0, glm::degrees(std::atan2(toTable.x, toTable.z)), 0});
        const int tip = currentCustomerManager ? currentCustomerManager->eatInTip : 0;
        // Paid as it sits, so nothing is owed by a guest still at the table when the level closes.
        if (tip > 0 && table->moneyAreaManager) table->moneyAreaManager->GiveMoney(tip);
    }
    chair->Seat(currentHoldingBottle);
}

void CustomerStandart::StandUp() {
    ChairManager* chair = currentChairmanager;
    // Read before the chair is given up below, as the way out comes from its table.
    const glm::vec3 way = chair && chair->currentTableManager ? chair->currentTableManager->GetTableSitPosition() : transform()->position();
    // A chair no longer held by this guest is left alone, since someone else may have it.
    if (chair && chair->IsHeldBy(gameObject())) chair->GuestLeft();
    currentChairmanager = nullptr;
    if (!standingLook.empty()) engine::LookTable::Attach(*gameObject(), standingLook);
    if (agent) {
        agent->SetEnabled(true);
        agent->Warp(way);
    }
    SwitchCommand(&exitCommand);
}

void CustomerStandart::ShowNoSeat(bool value) {
    Show(textParent, value);
    Show(text, false);
    Show(tmProNoSeat, value);
}

int CustomerStandart::WaitingBeside() const {
    if (!currentCustomerManager) return 0;
    int waiting = 0;
    // Each customer has its own state objects, so the command is compared with the other's
    // waitSeatState. The caller is left out: the first to wait gets 0, the next 1.
    for (const CustomerStandart* other : currentCustomerManager->customerPool)
        if (other != this && other->currentCommand == &other->waitSeatState && other->gameObject()->activeSelf()) ++waiting;
    return waiting;
}

glm::vec3 CustomerStandart::SeatWaitPoint() const {
    if (!currentCustomerManager) return transform()->position();
    if (currentCustomerManager->eatInWaitPoint) return currentCustomerManager->eatInWaitPoint->position();
    // The offset is in the counter's local space, so the spot turns with the counter.
    return currentCustomerManager->transform()->TransformPoint(CustomerManager::eatInWaitOffset);
}

float CustomerStandart::SeatPatience() const { return currentCustomerManager ? currentCustomerManager->eatInPatience : 0; }

// Helpers of the states

void CustomerStandart::SetWalking(bool value) {
    if (anim) anim->SetBool("isWalking", value);
}

void CustomerStandart::SetCarrying(bool value) {
    if (anim) anim->SetBool("isCarrying", value);
}

void CustomerStandart::TurnWithWalk(bool value) {
    if (agent) agent->updateRotation = value;
}

void CustomerStandart::WalkTo(const glm::vec3& point) {
    // With the agent off the request is dropped, not kept for later, which is why ArriveLater
    // enables it first.
    if (agent && agent->enabled()) agent->SetDestination(point);
}

void CustomerStandart::KeepWalkingTo(const glm::vec3& point) {
    if (!agent || !agent->enabled()) return;
    // A path still being computed counts as on its way; otherwise calls repeated during the search
    // would keep asking anew.
    bool onItsWay = agent->hasDestination() && agent->destination() == point && (agent->hasPath() || agent->pathPending());
    if (!onItsWay) agent->SetDestination(point);
}

float CustomerStandart::DistanceTo(const glm::vec3& point) const { return glm::distance(transform()->position(), point); }

void CustomerStandart::DropCarriedItems() { carried::PutAway(currentHoldingBottle); }

// Moments

void CustomerStandart::OnCreate() {
    agent = GetComponent<engine::NavAgent>();
    if (const auto* look = GetComponent<engine::MeshLook>()) standingLook = look->lookName;
}

void CustomerStandart::OnActivate() {
    // Set directly, not through SwitchCommand, so a reused customer does not run the exit of the
    // state it ended its last visit in.
    currentCommand = &emptyState;
    emptyState.ExecuteStart(*this);
}

// A guest gone before it ate (a counter switched off, the level closing) frees its chair.
void CustomerStandart::OnDeactivate() {
    if (currentChairmanager && !gameObject()->destroyed()) currentChairmanager->Release(gameObject());
    currentChairmanager = nullptr;
}

void CustomerStandart::OnStart() {
    if (!agent) agent = GetComponent<engine::NavAgent>();
}

void CustomerStandart::OnFrame() {
    if (currentCommand) currentCommand->ExecuteUpdate(*this);
    if (!tmpro || !currentCommand) return;
    const std::string_view name = currentCommand->Name();
    if (tmpro->text != name) tmpro->text.assign(name);   // most frames keep the command: no new string
}

// After the agent has moved and turned the customer, so the label ends the frame facing the camera.
void CustomerStandart::OnLateFrame() { FaceLabelToCamera(); }

// Private

void CustomerStandart::FaceLabelToCamera() {
    if (!textParent) return;
    // Copies the camera's rotation instead of aiming at its position, so labels all lie parallel
    // to the screen.
    if (engine::Camera* camera = engine::Camera::Main()) textParent->transform()->SetRotation(camera->transform()->rotation());
}

void CustomerStandart::ShowCount() {
    // The label does not follow bottleCount by itself; call this after each change.
    if (text) text->text = std::to_string(bottleCount);
}
