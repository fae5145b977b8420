// Upgrade buttons: free first levels, buying with money and with rewards, the top level, the worker
// buttons that wait for a hire, the re-announcement of saved levels and the panels.
#include <functional>

#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "economy/ButtonParent.h"
#include "economy/OnCapacityBought.h"
#include "economy/OnHireWorker.h"
#include "economy/OnPlayerCapacity.h"
#include "economy/OnPlayerSpeed.h"
#include "economy/OnProfitMultiplier.h"
#include "economy/OnSpeedBought.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using economy_test::EconomyWorld;
using economy_test::json;
using engine::Prefs;

// Remembers the amounts an upgrade event announced.
struct AmountProbe {
    // Kept in order of arrival, so a test can check how many announcements came as well as the
    // last amount.
    std::vector<float> amounts;
    void Heard(float amount) { amounts.push_back(amount); }
};

// The saved level goes under the id plus "Level", so "hire" is stored as "hireLevel"; the tests
// that start from a saved level write that key directly. Entries in extra are merged last and
// replace a default of the same name.
json ButtonObject(const std::string& id, const std::string& prefab, std::vector<int> costs, float increment, json extra = json::object()) {
    json params = {{"costs", costs}, {"playerPrefKey", id + "Level"}, {"incrementAmountUpgrade", increment}, {"event_name", id}};
    params.update(extra);
    return {{"id", id}, {"prefab", prefab}, {"params", params}};
}

// The worker office panel (hidden until the player walks in) holding the given buttons, and its owner.
json Office(json buttons) {
    // Each button appears twice in the scene data: in full as a child of the panel, and as an
    // "@id" reference in the owner's list. Taking the references from the same array keeps the two
    // in step.
    json refs = json::array();
    for (const json& button : buttons) refs.push_back("@" + button["id"].get<std::string>());
    return json::array({{{"id", "hr"}, {"prefab", "economy.UpgradePanel"}, {"active", false}, {"children", buttons}},
                        {{"id", "parent"}, {"prefab", "ButtonParent"}, {"params", {{"buttons", refs}, {"hrUI", "@hr"}}}}});
}

// Starts the scene and lets the panel owner announce the saved levels.
void StartOffice(EconomyWorld& world, json buttons) {
    world.Start(Office(std::move(buttons)));
    // The first announcement comes a moment after the start, not during it. A probe subscribed
    // after this wait therefore hears only what the test itself triggers.
    world.Seconds(0.2f);
}

// A missing button counts as not interactable, so the tests can ask without a null check of their
// own.
bool Interactable(const engine::Button* button) { return button && button->interactable; }

std::vector<glm::vec4> BarColors(const ButtonBaseClass& button) {
    std::vector<glm::vec4> colors;
    // Reads the bars in child order. Each child must carry an Image, as the component is used
    // without a check.
    for (engine::Transform* child : button.blackBars->transform()->children())
        colors.push_back(child->gameObject()->GetComponent<engine::Image>()->color);
    return colors;
}

// The first price is 0, so level 0 is the free state. One click must end that state and show the
// next price from the table, 150.
TEST(UpgradeButton, FreeFirstHireOpensAsFreeAndCostsNothing) {
    EconomyWorld world;
    StartOffice(world, {ButtonObject("hire", "OnHireWorker", {0, 150, 400, 900, 2000}, 1)});
    // Walking into the area is what shows the panel, which the scene data leaves inactive.
    world.Hub().PlayerCollidesHR();
    auto* hire = world.Get<OnHireWorker>("hire");
    ASSERT_TRUE(world.Object("hr")->activeSelf());
    EXPECT_TRUE(hire->anim->GetBool("isFree"));
    EXPECT_TRUE(hire->backgroundPanel->activeSelf());
    EXPECT_FALSE(Interactable(hire->adButton));
    EXPECT_EQ(hire->textCost->text, engine::Localization::Get("Upgrade.Free.Button"));
    EXPECT_TRUE(Interactable(hire->buyButton)) << "a free level is affordable with an empty wallet";

    // Click reports whether the press was taken, and the wallet below must still read 0 after it.
    EXPECT_TRUE(hire->buyButton->Click());
    EXPECT_EQ(hire->level(), 1);
    EXPECT_EQ(world.Level().Money, 0);
    EXPECT_FALSE(hire->anim->GetBool("isFree"));
    EXPECT_FALSE(hire->backgroundPanel->activeSelf());
    EXPECT_TRUE(Interactable(hire->adButton));
    EXPECT_EQ(hire->textCost->text, "150$");
}

// The five prices add up to 150, so 1000 leaves 850. After the last one there is no next price to
// show, and both labels change to MAX.
TEST(UpgradeButton, FifthPurchaseShowsMaxColoursEveryBarAndDisablesBothButtonsForGood) {
    EconomyWorld world;
    StartOffice(world, {ButtonObject("speed", "OnPlayerSpeed", {10, 20, 30, 40, 50}, 0.5f)});
    world.GiveMoney(1000);
    world.Hub().PlayerCollidesHR();
    auto* button = world.Get<OnPlayerSpeed>("speed");
    AmountProbe probe;
    world.Hub().OnUpgradeSpeedPlayer.Subscribe(&probe, &AmountProbe::Heard);
    // ASSERT stops at the first refused purchase, since the checks on the total and the top level
    // mean nothing unless all five went through.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(button->buyButton->Click()) << "purchase " << i;
    EXPECT_EQ(world.Level().Money, 1000 - 150);
    EXPECT_EQ(button->textCost->text, "MAX");
    EXPECT_EQ(button->textAdvertisement->text, "MAX");
    for (const glm::vec4& color : BarColors(*button)) EXPECT_EQ(color, button->selectedBlackBarColor);
    EXPECT_FALSE(Interactable(button->buyButton));
    EXPECT_FALSE(Interactable(button->adButton));
    // Each announcement carries the total so far, level times increment, not the step just bought:
    // level 3 with 0.5 gives 1.5.
    EXPECT_EQ(probe.amounts, (std::vector<float>{0.5f, 1.0f, 1.5f, 2.0f, 2.5f}));

    // A change of money makes a button check its price again; at the top that must not bring it
    // back, however full the wallet is.
    world.GiveMoney(5000);
    EXPECT_FALSE(Interactable(button->buyButton));
    world.Hub().PlayerSpeedAdCallBack();   // a reward arriving at the top buys no sixth level
    EXPECT_EQ(button->level(), 5);
    EXPECT_EQ(probe.amounts.back(), 2.5f);
    // The event was given the probe's address, and the probe is destroyed before the world is, so
    // it has to be taken off the event first.
    world.Hub().OnUpgradeSpeedPlayer.Unsubscribe(&probe, &AmountProbe::Heard);
}

// With a price of 150, a wallet of 100 is refused and changes nothing. Another 50 makes it exactly
// 150, which must be enough: the comparison includes equality, and the purchase leaves 0.
TEST(UpgradeButton, BuyingWithoutEnoughMoneyIsRefusedByTheButtonItself) {
    EconomyWorld world;
    StartOffice(world, {ButtonObject("speed", "OnPlayerSpeed", {150, 300, 450, 600, 750}, 1)});
    world.GiveMoney(100);
    world.Hub().PlayerCollidesHR();
    auto* button = world.Get<OnPlayerSpeed>("speed");
    EXPECT_FALSE(Interactable(button->buyButton));
    EXPECT_EQ(button->textCost->color, ButtonBaseClass::grey);
    button->OnBuyButton();   // pressed anyway, bypassing the interactable flag
    EXPECT_EQ(button->level(), 0);
    EXPECT_EQ(world.Level().Money, 100);
    // No frame is run after the money arrives, so the button and its label colour must follow the
    // change of money directly.
    world.GiveMoney(50);
    EXPECT_TRUE(Interactable(button->buyButton));
    EXPECT_EQ(button->textCost->color, ButtonBaseClass::white);
    button->OnBuyButton();
    EXPECT_EQ(button->level(), 1);
    EXPECT_EQ(world.Level().Money, 0);
}

// Rewarded levels, for every button: the level rises and the wallet is untouched.
struct RewardCase {
    // Also serves as the name of the generated test, so it may hold only characters that gtest
    // accepts there.
    const char* prefab;
    // Raises the event by which a finished advertisement reports its reward for this button.
    std::function<void(EventManager&)> grant;
    // Picks the event on which this button announces its total. It returns a reference because the
    // probe must subscribe to the hub's own event.
    std::function<EventManager::OnUpgradeDelegate&(EventManager&)> announced;
};

class RewardedLevel : public testing::TestWithParam<RewardCase> {};

TEST_P(RewardedLevel, RaisesTheLevelWithoutSpending) {
    const RewardCase& c = GetParam();
    EconomyWorld world;
    // The hire button is present in every case, so that the "@hire" reference of the worker
    // buttons has something to point to.
    json buttons = {ButtonObject("hire", "OnHireWorker", {50, 50, 50, 50, 50}, 1)};
    const std::string prefab = c.prefab;
    // These two prefabs depend on the hire button and are the ones given a reference to it.
    const bool workerButton = prefab == "OnSpeedBought" || prefab == "OnCapacityBought";
    if (prefab != "OnHireWorker")
        buttons.push_back(ButtonObject("button", prefab, {50, 50, 50, 50, 50}, 2,
                                       workerButton ? json{{"hireWorkerButton", "@hire"}} : json::object()));
    json objects = Office(buttons);
    world.Start(objects);
    world.Seconds(0.2f);
    world.GiveMoney(500);
    const std::string id = std::string(c.prefab) == "OnHireWorker" ? "hire" : "button";
    auto* button = world.Get<ButtonBaseClass>(id);
    AmountProbe probe;
    c.announced(world.Hub()).Subscribe(&probe, &AmountProbe::Heard);
    // No worker has been hired when the worker speed and capacity rewards arrive, yet the level
    // must rise: a reward is not held back by the lock on the buttons.
    c.grant(world.Hub());
    EXPECT_EQ(button->level(), 1);
    EXPECT_EQ(world.Level().Money, 500);
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // announced.
    ASSERT_FALSE(probe.amounts.empty());
    // At level 1 the total equals one increment: 1 for the hire button and 2 for the others.
    EXPECT_FLOAT_EQ(probe.amounts.back(), button->incrementAmountUpgrade);
    c.announced(world.Hub()).Unsubscribe(&probe, &AmountProbe::Heard);
}

// The second lambda of each case spells out its reference return type. Without it the lambda would
// return a copy of the event, and the probe would not be listening to the hub.
INSTANTIATE_TEST_SUITE_P(
    Buttons, RewardedLevel,
    testing::Values(
        RewardCase{"OnPlayerSpeed", [](EventManager& h) { h.PlayerSpeedAdCallBack(); },
                   [](EventManager& h) -> EventManager::OnUpgradeDelegate& { return h.OnUpgradeSpeedPlayer; }},
        RewardCase{"OnPlayerCapacity", [](EventManager& h) { h.PlayerCapacityAdCallBack(); },
                   [](EventManager& h) -> EventManager::OnUpgradeDelegate& { return h.OnUpgradeCapacityPlayer; }},
        RewardCase{"OnProfitMultiplier", [](EventManager& h) { h.MoneyAreaProfitAdUpgradeCallBack(); },
                   [](EventManager& h) -> EventManager::OnUpgradeDelegate& { return h.OnProfitsUpgrade; }},
        RewardCase{"OnHireWorker", [](EventManager& h) { h.WorkerEmployeeAdCallBack(); },
                   [](EventManager& h) -> EventManager::OnUpgradeDelegate& { return h.OnUpgradeEmployeeWorkers; }},
        RewardCase{"OnSpeedBought", [](EventManager& h) { h.WorkerSpeedAdCallBack(); },
                   [](EventManager& h) -> EventManager::OnUpgradeDelegate& { return h.OnUpgradeSpeedWorkers; }},
        RewardCase{"OnCapacityBought", [](EventManager& h) { h.WorkerCapacityAdCallBack(); },
                   [](EventManager& h) -> EventManager::OnUpgradeDelegate& { return h.OnUpgradeCapacityWorkers; }}),
    [](const testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.prefab); });

// Switching the owner off and on runs its activation a second time. If its subscriptions piled up,
// one reward would be handled twice and the level would be 2.
TEST(UpgradeButton, PanelOwnerActivatedTwiceStillGrantsOneLevelPerReward) {
    EconomyWorld world;
    StartOffice(world, {ButtonObject("speed", "OnPlayerSpeed", {10, 20, 30, 40, 50}, 1)});
    world.Object("parent")->SetActive(false);
    world.Object("parent")->SetActive(true);
    world.Hub().PlayerSpeedAdCallBack();
    EXPECT_EQ(world.Get<OnPlayerSpeed>("speed")->level(), 1);
}

// Worker buttons.

enum class HireBy { Money, Reward };

class WorkerButtons : public testing::TestWithParam<HireBy> {};

// Runs once for each way of hiring, because a paid hire and a rewarded hire reach the hire button
// by different paths and both have to unlock the worker buttons.
TEST_P(WorkerButtons, StayDisabledUntilAWorkerIsHiredAndEnableAtOnceAfter) {
    EconomyWorld world;
    StartOffice(world, {ButtonObject("hire", "OnHireWorker", {100, 200, 300, 400, 500}, 1),
                        ButtonObject("wspeed", "OnSpeedBought", {10, 20, 30, 40, 50}, 0.5f, {{"hireWorkerButton", "@hire"}}),
                        ButtonObject("wcap", "OnCapacityBought", {10, 20, 30, 40, 50}, 1, {{"hireWorkerButton", "@hire"}})});
    // Far more than the first price of 10, so a disabled worker button can only be waiting for the
    // hire, not for money.
    world.GiveMoney(1000);
    world.Hub().PlayerCollidesHR();
    auto* speed = world.Get<OnSpeedBought>("wspeed");
    auto* capacity = world.Get<OnCapacityBought>("wcap");
    // The casts give both pointers one type; a braced list of two different pointer types would
    // not compile in a range-based for.
    for (ButtonBaseClass* button : {static_cast<ButtonBaseClass*>(speed), static_cast<ButtonBaseClass*>(capacity)}) {
        EXPECT_FALSE(Interactable(button->buyButton));
        EXPECT_FALSE(Interactable(button->adButton));
    }
    world.GiveMoney(10);   // a money change alone does not enable them
    EXPECT_FALSE(Interactable(speed->buyButton));
    EXPECT_FALSE(speed->buyButton->Click()) << "no worker to speed up yet";
    EXPECT_EQ(speed->level(), 0);

    // The paid hire costs 100 and leaves 910, the rewarded one leaves 1010; either way the worker
    // buttons stay affordable.
    if (GetParam() == HireBy::Money)
        world.Get<OnHireWorker>("hire")->buyButton->Click();
    else
        world.Hub().WorkerEmployeeAdCallBack();
    EXPECT_EQ(world.Get<OnHireWorker>("hire")->level(), 1);
    // No time passes between the hire and these checks, so the buttons may not wait for a later
    // frame or a change of money.
    for (ButtonBaseClass* button : {static_cast<ButtonBaseClass*>(speed), static_cast<ButtonBaseClass*>(capacity)}) {
        EXPECT_TRUE(Interactable(button->buyButton));
        EXPECT_TRUE(Interactable(button->adButton));
    }
}

INSTANTIATE_TEST_SUITE_P(Hires, WorkerButtons, testing::Values(HireBy::Money, HireBy::Reward));

TEST(WorkerButtons, SavedLevelIsAnnouncedAtStartAndAgainWhenAWorkerStarts) {
    EconomyWorld world;
    // Written before Start, so that the scene comes up with a worker already hired and worker
    // speed at level 3.
    Prefs::SetInt("hireLevel", 1);
    Prefs::SetInt("wspeedLevel", 3);
    // Calls Start directly instead of StartOffice, because the probe must be subscribed before the
    // first announcement, which falls within the 0.2 seconds below.
    world.Start(Office({ButtonObject("hire", "OnHireWorker", {100, 200, 300, 400, 500}, 1),
                        ButtonObject("wspeed", "OnSpeedBought", {10, 20, 30, 40, 50}, 0.5f, {{"hireWorkerButton", "@hire"}})}));
    AmountProbe probe;
    world.Hub().OnUpgradeSpeedWorkers.Subscribe(&probe, &AmountProbe::Heard);
    world.Seconds(0.2f);
    // Level 3 times 0.5 is 1.5, announced once and not once per level.
    EXPECT_EQ(probe.amounts, std::vector<float>{1.5f});
    // A worker that starts later has missed the first announcement, so it asks for the totals
    // again. The answer repeats 1.5 and does not add to it.
    world.Hub().WorkerUpgradeCallBack();
    EXPECT_EQ(probe.amounts, (std::vector<float>{1.5f, 1.5f}));
    world.Hub().OnUpgradeSpeedWorkers.Unsubscribe(&probe, &AmountProbe::Heard);
}

// The start-up announcement is over before the probe subscribes, so the one amount it hears
// answers the request: level 2 times 0.25 is 0.5.
TEST(UpgradeButton, ProfitTotalIsAnnouncedAgainForAMoneyAreaThatStartsLater) {
    EconomyWorld world;
    Prefs::SetInt("profitLevel", 2);
    StartOffice(world, {ButtonObject("profit", "OnProfitMultiplier", {10, 20, 30, 40, 50}, 0.25f)});
    AmountProbe probe;
    world.Hub().OnProfitsUpgrade.Subscribe(&probe, &AmountProbe::Heard);
    world.Hub().MoneyAreaProfitUpgradeCallBack();
    EXPECT_EQ(probe.amounts, std::vector<float>{0.5f});
    world.Hub().OnProfitsUpgrade.Unsubscribe(&probe, &AmountProbe::Heard);
}

// The owner gets two panels and no buttons, which shows that panel switching works without a
// button list. Each area must open its own panel and leave the other closed.
TEST(UpgradePanels, ShownOnlyWhileThePlayerStandsInTheirArea) {
    EconomyWorld world;
    world.Start({{{"id", "hr"}, {"prefab", "economy.UpgradePanel"}, {"active", false}},
                 {{"id", "upgrade"}, {"prefab", "economy.UpgradePanel"}, {"active", false}},
                 {{"id", "parent"}, {"prefab", "ButtonParent"}, {"params", {{"hrUI", "@hr"}, {"playerUpgradeUI", "@upgrade"}}}}});
    EventManager& hub = world.Hub();
    hub.PlayerCollidesHR();
    EXPECT_TRUE(world.Object("hr")->activeSelf());
    EXPECT_FALSE(world.Object("upgrade")->activeSelf());
    hub.PlayerLeavesHR();
    hub.PlayerCollidesPlayerUpgrade();
    EXPECT_FALSE(world.Object("hr")->activeSelf());
    EXPECT_TRUE(world.Object("upgrade")->activeSelf());
    hub.PlayerLeavesPlayerUpgrade();
    EXPECT_FALSE(world.Object("upgrade")->activeSelf());
}

}  // namespace
