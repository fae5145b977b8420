// CustomerStandart: a customer owned by one counter. It walks on the navigation mesh to its place in
// the line, waits facing the counter with a label of how many items it still wants, takes the items
// one by one onto the stack it carries, then walks out to the counter's leaving point, drops what it
// carries and deactivates itself, free in the counter's pool again. A guest who eats in (eatsIn,
// chosen by the counter) walks to a free chair instead, eats there and then walks out; with every
// chair taken or dirty it waits beside the counter for a seat, then takes its food away.
//
// Saved (shared by every customer): "FirstCustomer", "SecondCustomer" — the first two customers of
// an installation want one item each.
//
// Index: operations used by the counter | states | fields | private
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "customers/CustomerStandartCommands.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"

namespace engine {
class Animator;
class NavAgent;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

class ChairManager;
class CustomerManager;

class CustomerStandart : public engine::Component {
public:
    // Operations used by the counter.
    void SwitchCommand(CustomerStandartCommandBaseClass* command);
    void SetDestination(engine::Transform* destination);
    void GetPerson();
    bool GetBottle(std::vector<engine::SceneObject*>& bottleList);   // true once it holds all it wanted
    void EnableText();
    void DisableText();
    void Leave();
    CustomerStandartCommandBaseClass* AfterServed();   // out, to a seat, or waiting for one

    // Eating in.
    bool AllTablesAreAvalilable();   // takes the first open seat into currentChairmanager
    void SitDown();                  // onto currentChairmanager, its items onto the table, the tip paid
    void StandUp();                  // leaves its chair dirty and walks out
    void ShowNoSeat(bool value);
    int WaitingBeside() const;       // customers of its counter waiting for a seat
    glm::vec3 SeatWaitPoint() const;
    float SeatPatience() const;

    // Helpers of the states.
    void SetWalking(bool value);
    void SetCarrying(bool value);
    void TurnWithWalk(bool value);   // whether the agent turns the customer along its way
    void WalkTo(const glm::vec3& point);
    void KeepWalkingTo(const glm::vec3& point);   // asks again only when the agent lost its way there
    float DistanceTo(const glm::vec3& point) const;
    void DropCarriedItems();

    engine::NavAgent* agent = nullptr;
    engine::Event<> OnCatchedDestination;
    engine::Animator* anim = nullptr;
    CustomerStandartCommandBaseClass* currentCommand = nullptr;
    bool firstCustomer = false;
    bool secondCustomer = false;

    // One object of each state, reused for the customer's whole life.
    CustomerStandCommand standCommand;
    CustomerGetInLineCommand getInLineCommand;
    CustomerStandarExitCommand exitCommand;
    CustomerStandartGetSitState getSitStatez;
    CustomerStandartEmptyState emptyState;
    CustomerStandartEatState eatState;
    CustomerStandartWaitSeatState waitSeatState;

    engine::Transform* stackPosition = nullptr;
    engine::SceneObject* productImage = nullptr;
    ChairManager* currentChairmanager = nullptr;
    CustomerManager* currentCustomerManager = nullptr;
    engine::Text* tmpro = nullptr;
    engine::Transform* currentDestination = nullptr;
    engine::Text* text = nullptr;
    engine::SceneObject* tmProNoSeat = nullptr;
    engine::SceneObject* textParent = nullptr;
    std::vector<engine::SceneObject*> currentHoldingBottle;
    float bottleOffset = 1;
    int bottleCount = 0;
    bool eatsIn = false;

    static constexpr const char* seatedLook = "customers.guestSeated";
    std::string_view standingLook;   // its own look, worn again when it gets up

    static constexpr const char* firstCustomerKey = "FirstCustomer";
    static constexpr const char* secondCustomerKey = "SecondCustomer";

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    void ArriveLater(engine::Transform* destination);
    void FaceLabelToCamera();
    void ShowCount();
};
