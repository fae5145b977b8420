// Paying at pads: the amount of each payment, one payment per frame into the pad, stopping on
// movement, on leaving and on running short, what is saved and reported, the half-second wait, the
// advertisement form, and a pad that completes in the frame the character leaves it.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "PlayerWorld.h"
#include "core/StringKeys.h"
#include "economy/PayableBaseClass.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/Time.h"

namespace {

using player_test::IntProperty;
using player_test::Logged;
using player_test::PlayerWorld;
using player_test::StringProperty;

// A pad that records what the character hands it.
class TestPad : public PayableBaseClass {
public:
    // A coroutine that ends at once, so the pad adds no movement of its own.
    engine::Routine GetLastPos() override { co_return; }
    void GetUnlockCost() override { LoadUnlockCosts(); }
    // Money payments arrive through the int overload. The amount and the frame are noted before
    // the base class acts, so the payment that completes the pad is already in the lists when
    // completion is counted. The two lists stay parallel, one entry each per payment.
    void GetAction(int payAmount) override {
        payments.push_back(payAmount);
        paymentFrames.push_back(engine::Time::FrameCount());
        PayableBaseClass::GetAction(payAmount);
    }
    // The float overload carries the fill of the advertisement bar. Overload choice rests on the
    // argument type, so an int passed here by mistake would be recorded as money.
    bool GetAction(float sliderValue) override {
        adSteps.push_back(sliderValue);
        return PayableBaseClass::GetAction(sliderValue);
    }
    // A count and not a flag, so that a pad completing twice shows up as 2.
    void GetActComplete() override {
        ++completions;
        PayableBaseClass::GetActComplete();
    }

    std::vector<int> payments;
    std::vector<long> paymentFrames;
    std::vector<float> adSteps;
    int completions = 0;
};

constexpr glm::vec3 padPosition{6, 0, 0};
// The saved entry that holds what is still to pay on the pad. Tests read it with -1 as the
// default, so a missing entry can't pass for a price paid down to 0.
const std::string remainingKey = "PringlesCreator1Cost1";

struct PadWorld : PlayerWorld {
    TestPad* pad = nullptr;

    // Sets up one pad with a price and a wallet. The key and the costs are filled in before the
    // volume is activated and before the unlock cost is loaded, since both steps work on them.
    PadWorld(int price, int money) {
        engine::SceneObject* volume = Volume("Unlock", padPosition);
        pad = volume->AddComponent<TestPad>();
        pad->key = StringKeys::PringlesCreator1;
        pad->changableCost = price;
        pad->unlockCostStart = float(price);
        engine::SceneObject* payPoint = Object("PayPos", volume);
        payPoint->transform()->SetLocalPosition({0, 1, 0});
        pad->payPos = payPoint->transform();
        volume->SetActive(true);   // created: a keyed pad hides itself until it is due
        volume->SetActive(true);
        pad->GetUnlockCost();
        // The money goes in through the level, the same wallet the payments are taken from. A case
        // with no money skips the call and leaves the wallet as it started.
        if (money > 0) level->MoneyCollected(money);
        WarmUp();
    }

    void StepOnPad() { MoveTo(padPosition); }
    // The far side of the origin, twelve units from the pad, so the character is clearly outside
    // its volume.
    void StepOff() { MoveTo({-6, 0, 0}); }
    // What the pad has received in total. Added to the wallet it must equal the starting money,
    // which several tests use to show that no money is lost or doubled.
    int Paid() const {
        int total = 0;
        for (int each : pad->payments) total += each;
        return total;
    }
    // Until the run ends (or a long time has passed).
    void PayUntilDone() {
        // Not paying is also the state before a run starts, so the loop waits for at least one
        // payment before it takes that as the end. When nothing can be paid it goes through all
        // 600 frames.
        for (int frame = 0; frame < 600; ++frame) {
            Frames(1);
            if (!pad->payments.empty() && !player->isPaying()) break;
        }
    }
};

// The amount of each payment

struct AmountCase {
    // Price, wallet and the expected size of one payment. In this table a positive price that is a
    // multiple of 50 is split into fifty payments whatever the wallet holds: 250 gives 5, and 1000
    // gives 20 even with 5 in hand. For 120 the wallet matters: 30 in hand gives 30, while 40 or
    // 1000 gives 40. Primes such as 101 give 1, and so do prices of 0 or less.
    int cost;
    int money;
    int amount;
};

TEST(PaymentAmount, EqualWholeAmountsThatDivideThePrice) {
    const AmountCase cases[] = {
        {250, 250, 5},  {150, 1000, 3}, {120, 40, 40}, {120, 1000, 40}, {120, 30, 30}, {101, 1000, 1},
        {99, 1000, 1},  {100, 0, 2},    {1000, 5, 20}, {130, 20, 13},   {97, 0, 1},    {0, 100, 1},
        {-40, 100, 1},  {7919, 99999, 1},
    };
    for (const AmountCase& each : cases) {
        const int amount = PlayerControllerManager::PaymentAmount(each.cost, each.money);
        EXPECT_EQ(amount, each.amount) << each.cost << " with " << each.money;
        if (each.cost > 0) {
            // An amount that divides the price brings the remainder to exactly 0, with no smaller
            // last payment and no overshoot: 130 is ten payments of 13.
            EXPECT_EQ(each.cost % amount, 0) << each.cost;
        }
    }
}

// The same choice, with the money taken from the level's wallet. It holds 30 at first and then
// 130, so the amount for 120 goes from 30 to 40. The price 47 is prime and leaves 1.
TEST(PaymentAmount, BiggestDivisorReadsTheWallet) {
    PlayerWorld world;
    world.level->MoneyCollected(30);
    EXPECT_EQ(world.player->FindBiggestDivisor(120), 30);
    world.level->MoneyCollected(100);
    EXPECT_EQ(world.player->FindBiggestDivisor(120), 40);
    EXPECT_EQ(world.player->FindBiggestDivisor(47), 1);
}

// Runs

struct RunCase {
    const char* name;
    int price;
    int money;
    // The number of payments expected before the run ends, by completing the pad or by running
    // short. For 250 with 100 that is 100 / 5 = 20 payments, leaving 150 to pay.
    int payments;
    // Not looked at when payments is 0, because the loop over the payments is then empty.
    int amount;
    int remaining;
    bool completes;
};

const RunCase runCases[] = {
    {"250 with 250", 250, 250, 50, 5, 0, true},
    {"250 with 100", 250, 100, 20, 5, 150, false},
    {"120 with 30", 120, 30, 1, 30, 90, false},
    {"101 in ones", 101, 150, 101, 1, 0, true},
    {"too little for one payment", 50, 0, 0, 1, 50, false},
};

TEST(PayingRun, PaysInEqualAmountsSavesAndReportsTheRun) {
    for (const RunCase& each : runCases) {
        SCOPED_TRACE(each.name);
        PadWorld world(each.price, each.money);
        // Whatever was logged up to here, including during the setup, is left out of the search
        // below.
        const size_t reportsBefore = Logged("ResourceChange").size();
        world.StepOnPad();
        // Gets past the half second of standing still that comes before a run.
        world.Seconds(0.6f);
        world.PayUntilDone();
        world.Frames(2);

        EXPECT_EQ(int(world.pad->payments.size()), each.payments);
        for (int amount : world.pad->payments) EXPECT_EQ(amount, each.amount);
        EXPECT_FLOAT_EQ(world.pad->unlockCost, float(each.remaining));
        EXPECT_EQ(world.pad->completions, each.completes ? 1 : 0);
        // The wallet must have lost exactly what the pad received, and the next check wants the
        // saved balance to agree with it.
        EXPECT_EQ(world.level->Money, each.money - each.payments * each.amount);
        EXPECT_EQ(engine::Prefs::GetInt("Money", -1), world.level->Money);
        EXPECT_EQ(engine::Prefs::GetInt(remainingKey, -1), each.remaining);

        if (each.payments == 0) world.Seconds(3);   // standing on: every half second a new run that pays nothing
        const auto reports = Logged("ResourceChange");
        const engine::AnalyticsEvent* run = nullptr;
        int runs = 0;
        // Other changes of money may be logged too, so a report counts when it names money as the
        // resource and this pad as the context.
        for (size_t i = reportsBefore; i < reports.size(); ++i)
            if (StringProperty(reports[i], "resource_name") == "money" &&
                StringProperty(reports[i], "context") == world.pad->GetName()) {
                run = &reports[i];
                ++runs;
            }
        if (each.payments == 0) {
            EXPECT_EQ(runs, 0) << "a run that paid nothing is no change of money";
            continue;
        }
        EXPECT_EQ(runs, 1);
        ASSERT_NE(run, nullptr);
        // A run is reported once with its total as a negative change: fifty payments of 5 give a
        // single report of -250, not fifty of -5.
        EXPECT_EQ(IntProperty(*run, "change_amount"), -(each.payments * each.amount));
        EXPECT_EQ(IntProperty(*run, "balance"), world.level->Money);
    }
}

TEST(PayingRun, OnePaymentPerFrameAndTheFirstOneFrameAfterTheStart) {
    PadWorld world(250, 250);
    world.StepOnPad();
    // Stays -1 until the run is seen to start. The 120-frame limit lets the test fail instead of
    // hanging if it doesn't.
    long startFrame = -1;
    for (int frame = 0; frame < 120 && startFrame < 0; ++frame) {
        world.Frames(1);
        if (world.player->isPaying()) startFrame = engine::Time::FrameCount();
    }
    ASSERT_GT(startFrame, 0);
    // The starting frame itself pays nothing, so the ten frames that follow hold ten payments, on
    // startFrame + 1 to startFrame + 10.
    EXPECT_TRUE(world.pad->payments.empty());
    world.Frames(10);
    ASSERT_EQ(world.pad->paymentFrames.size(), 10u);
    for (size_t i = 0; i < world.pad->paymentFrames.size(); ++i)
        EXPECT_EQ(world.pad->paymentFrames[i], startFrame + 1 + long(i));
}

// Measured in physics steps, not frames. With 25 steps to half a second a step is 0.02 s, so the
// wait is still on after 25 steps and over two steps later.
TEST(PayingRun, NothingStartsWithinHalfASecondOfStandingStill) {
    PadWorld world(250, 250);
    world.StepOnPad();
    world.PhysicsStepFrames(1);   // the contact begins
    world.PhysicsStepFrames(25);  // 0.5 s of standing still
    EXPECT_FALSE(world.player->isPaying());
    world.PhysicsStepFrames(2);
    EXPECT_TRUE(world.player->isPaying());
}

TEST(PayingRun, MovingStopsTheRunAtTheNextPhysicsStepAndTheFlownMoneyGoes) {
    PadWorld world(250, 250);
    world.StepOnPad();
    world.Seconds(0.6f);
    world.Frames(5);
    ASSERT_TRUE(world.player->isPaying());
    world.Joystick(0.05f, 0);   // a gentle push that keeps the character on the pad for a while
    world.PhysicsStepFrames(1);   // the frame sets the velocity
    world.PhysicsStepFrames(1);   // its physics step notices
    EXPECT_FALSE(world.player->isPaying());
    const size_t paid = world.pad->payments.size();
    EXPECT_EQ(engine::Prefs::GetInt(remainingKey, -1), 250 - world.Paid());
    EXPECT_EQ(engine::Prefs::GetInt("Money", -1), world.level->Money);
    // Wallet and pad together still hold the 250 the test began with, wherever the run was cut
    // off.
    EXPECT_EQ(world.level->Money + world.Paid(), 250);

    // A copy, because the player's own list is emptied once the notes are gone, and they still
    // have to be checked after that.
    std::vector<engine::SceneObject*> flown = world.player->moneysWillBeDissepear;
    ASSERT_FALSE(flown.empty());
    // The notes stay for a moment after the run stops: still shown at 0.3 s and hidden by 0.45 s.
    world.Seconds(0.3f);
    for (engine::SceneObject* note : flown) EXPECT_TRUE(note->activeSelf());
    world.Seconds(0.15f);
    for (engine::SceneObject* note : flown) EXPECT_FALSE(note->activeSelf());
    EXPECT_TRUE(world.player->moneysWillBeDissepear.empty());
    world.Frames(30);
    // The joystick is still pushed, so the run must not pick up again.
    EXPECT_EQ(world.pad->payments.size(), paid);
}

// Here the contact ends without any joystick input. One physics step is enough to stop the run,
// and both the pad's remainder and the wallet must be saved by then.
TEST(PayingRun, LeavingThePadStopsTheRunAndSavesBothSides) {
    PadWorld world(250, 250);
    world.StepOnPad();
    world.Seconds(0.6f);
    world.Frames(8);
    ASSERT_TRUE(world.player->isPaying());
    world.StepOff();
    world.PhysicsStepFrames(1);
    EXPECT_FALSE(world.player->isPaying());
    const int paid = world.Paid();
    world.Frames(30);
    EXPECT_EQ(world.Paid(), paid);
    EXPECT_EQ(engine::Prefs::GetInt(remainingKey, -1), 250 - paid);
    EXPECT_EQ(engine::Prefs::GetInt("Money", -1), 250 - paid);
    const auto reports = Logged("ResourceChange");
    ASSERT_FALSE(reports.empty());
    // The run's report has to be the latest one, which also shows that stopping by leaving reports
    // what was paid so far.
    EXPECT_EQ(StringProperty(reports.back(), "context"), world.pad->GetName());
    EXPECT_EQ(IntProperty(reports.back(), "change_amount"), -paid);
    EXPECT_EQ(IntProperty(reports.back(), "balance"), 250 - paid);
}

// The lock holds back the start of a run while the character stands on the pad. Once it is lifted,
// paying begins without the character leaving and coming back.
TEST(PayingRun, ALockedCharacterDoesNotPay) {
    PadWorld world(250, 250);
    world.player->isUpgradeState = true;
    world.StepOnPad();
    world.Seconds(2);
    EXPECT_TRUE(world.pad->payments.empty());
    world.player->isUpgradeState = false;
    world.Seconds(0.6f);
    EXPECT_FALSE(world.pad->payments.empty());
}

// Leaves in the frame of the k-th payment: after the payment (late in that frame) or just before
// it (the frame's physics step sees the character gone first).
struct LeaveCase {
    const char* name;
    // Counts payments from 1.
    int atPayment;
    bool afterPayment;
};

// Runs a check late in each frame, after that frame's payment has been made. An empty check does
// nothing, which is how a test switches it off.
class LeaveWhenPaid : public engine::Component {
public:
    std::function<void()> check;
    void OnLateFrame() override {
        if (check) check();
    }
};

TEST(PayingRun, LeavingInTheFrameThePadCompletesNeitherPaysTwiceNorLosesMoney) {
    const LeaveCase cases[] = {
        {"leaves right after the last payment", 50, true},
        {"leaves in the frame of the last payment", 50, false},
        {"leaves right after the one before the last", 49, true},
    };
    for (const LeaveCase& each : cases) {
        SCOPED_TRACE(each.name);
        PadWorld world(100, 100);   // 50 payments of 2
        auto* leaver = world.Object("Leaver")->AddComponent<LeaveWhenPaid>();
        // The payment count at which the character leaves. Leaving after payment 50 triggers at
        // 50. Leaving before it triggers at 49, late in the previous frame, so that the physics
        // step of the next frame finds the character gone.
        const size_t trigger = size_t(each.afterPayment ? each.atPayment : each.atPayment - 1);
        // The condition holds in every frame while the count stays at the trigger, so the
        // character is moved away again each time. Repeating that is harmless until the character
        // is meant to return.
        leaver->check = [&world, trigger] {
            if (world.pad->payments.size() == trigger) world.StepOff();
        };
        world.StepOnPad();
        world.Seconds(3);
        EXPECT_FALSE(world.player->isPaying());
        // Whether the last payment went through depends on the case, so these checks don't fix the
        // outcome. They ask that wallet, pad, saved values and completion count all agree on the
        // same one.
        EXPECT_EQ(world.Paid() + world.level->Money, 100);
        EXPECT_FLOAT_EQ(world.pad->unlockCost, float(100 - world.Paid()));
        EXPECT_EQ(engine::Prefs::GetInt("Money", -1), world.level->Money);
        EXPECT_EQ(engine::Prefs::GetInt(remainingKey, -1), int(world.pad->unlockCost));
        EXPECT_EQ(world.pad->completions, world.pad->unlockCost <= 0 ? 1 : 0);

        leaver->check = {};   // back on the pad: whatever is left is paid once
        // The check must be cleared before this. With the count still at the trigger it would push
        // the character off the pad again. If the pad was already complete, coming back must take
        // nothing more.
        world.StepOnPad();
        world.Seconds(3);
        EXPECT_EQ(world.pad->completions, 1);
        EXPECT_EQ(world.Paid(), 100);
        EXPECT_EQ(world.level->Money, 0);
        EXPECT_EQ(engine::Prefs::GetInt("Money", -1), 0);
    }
}

TEST(PayingRun, AnAdvertisementPadFillsItsBarInsteadOfTakingMoney) {
    PadWorld world(250, 250);
    world.pad->isAdvertisementUnlocker = true;
    // The tap is read in the next frame, so the pad's state is checked after one.
    engine::Input::Source().TapKey(engine::Key::Y);
    world.Frames(1);
    ASSERT_TRUE(world.pad->isAdState());
    world.StepOnPad();
    world.Seconds(3);
    EXPECT_TRUE(world.pad->payments.empty());
    EXPECT_EQ(world.level->Money, 250);
    // At least two steps are needed for the first value and the rising order to mean anything.
    ASSERT_GE(world.pad->adSteps.size(), 2u);
    EXPECT_FLOAT_EQ(world.pad->adSteps[0], 0);
    // Strictly rising: the same fill handed over twice would fail.
    for (size_t i = 1; i < world.pad->adSteps.size(); ++i) EXPECT_GT(world.pad->adSteps[i], world.pad->adSteps[i - 1]);
    const size_t steps = world.pad->adSteps.size();
    world.Seconds(1);
    EXPECT_EQ(world.pad->adSteps.size(), steps);   // a full bar asks once, not every frame
}

}  // namespace
