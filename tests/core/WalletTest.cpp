// The wallet: each operation's effect on the balance, its text, what it saves, what it raises and
// logs, in the stated order; the short number text; spending that was never saved.
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "LevelDataWorld.h"
#include "platform/prefs/Prefs.h"

namespace {

using core_test::Logged;
using engine::Prefs;

struct KFormatCase {
    float number;
    const char* text;
};

TEST(ConvertToKFormat, ShortensByThousandsWithAtMostTwoDecimals) {
    // The rows fix the rounding rules: halves go to the even number (2.5 gives 2, 3.5 gives 4),
    // 999.5 rounds to 1000 and so gets a suffix, and negative numbers keep their plain digits.
    // 999999 stays in thousands, because 999.999 becomes 1000 only when the decimals are cut to
    // two.
    const KFormatCase cases[] = {
        {0, "0"},          {999, "999"},         {-20, "-20"},        {-5000, "-5000"},      {999.4f, "999"},
        {999.5f, "1K"},    {1000, "1K"},         {1500, "1.5K"},      {1234, "1.23K"},       {1235, "1.24K"},
        {250000, "250K"},  {999999, "1000K"},    {1000000, "1M"},     {2000000, "2M"},       {1500000000, "1.5B"},
        {2.5f, "2"},       {3.5f, "4"},
    };
    for (const KFormatCase& each : cases) EXPECT_EQ(IdleLevelDataManager::ConvertToKFormat(each.number), each.text) << each.number;
}

TEST(ConvertToKFormat, NumbersBeyondThirtyTwoBitsAndNaNStayReadable) {
    // 2147483647 divided by a billion is 2.147, which two decimals turn into 2.15.
    EXPECT_EQ(IdleLevelDataManager::ConvertToKFormat(1e12f), "2.15B");   // held at the largest 32-bit number
    // The low end is held at the smallest int, and since negatives are not shortened, its full
    // digits are expected.
    EXPECT_EQ(IdleLevelDataManager::ConvertToKFormat(-1e12f), std::to_string(std::numeric_limits<int>::min()));
    // NaN has no integer value and converting it to int is undefined, so it has to be caught
    // before the conversion.
    EXPECT_EQ(IdleLevelDataManager::ConvertToKFormat(std::nanf("")), "0");
}

// What one wallet operation is expected to do, from a balance of 100 and 5 tickets.
struct WalletCase {
    const char* name;
    std::function<void(IdleLevelDataManager&)> operation;
    int money;                 // balance afterwards
    int tickets;
    // False means the key must still be missing after the operation, not merely unchanged.
    bool savesMoney;
    bool savesTickets;
    bool raisesMoney;          // OnMoneyChange, else OnTicketChange
    const char* context;       // "ResourceChange" context, or null when nothing is logged
    // Signed, so spending is negative; it is not read when context is null.
    int change;
};

// Collecting saves at once while spending does not, and the overloads without a context or amount
// leave no analytics record. MoneyCollected() adds one, hence 101.
const WalletCase walletCases[] = {
    {"MoneyCollected(n)", [](IdleLevelDataManager& d) { d.MoneyCollected(40); }, 140, 5, true, false, true, "money_Collected", 40},
    {"MoneyCollected()", [](IdleLevelDataManager& d) { d.MoneyCollected(); }, 101, 5, true, false, true, nullptr, 0},
    {"MoneySpent(x, context)", [](IdleLevelDataManager& d) { d.MoneySpent(30, "speed_harbor"); }, 70, 5, false, false, true, "speed_harbor", -30},
    {"MoneySpent(x)", [](IdleLevelDataManager& d) { d.MoneySpent(30); }, 70, 5, false, false, true, nullptr, 0},
    {"TicketBought", [](IdleLevelDataManager& d) { d.TicketBought(3); }, 100, 8, false, true, false, nullptr, 0},
    {"TicketGet", [](IdleLevelDataManager& d) { d.TicketGet(); }, 100, 6, false, true, false, nullptr, 0},
    {"TicketSpent", [](IdleLevelDataManager& d) { d.TicketSpent(); }, 100, 4, false, true, false, nullptr, 0},
};

// Records, at the moment the hub event is heard, what the operation had done by then.
struct OrderProbe {
    IdleLevelDataManager* data = nullptr;
    int heard = 0;
    std::string moneyText, ticketText;
    // -1 stands for a missing key, the same default the final checks read with.
    int savedMoney = -1, savedTickets = -1;
    size_t loggedChanges = 0;
    // Copies the state while the event is being raised. Comparing these copies with the final
    // state later shows which steps came before the event and which came after it.
    void Heard() {
        ++heard;
        moneyText = data->moneyText->text;
        ticketText = data->ticketText->text;
        savedMoney = Prefs::GetInt("Money", -1);
        savedTickets = Prefs::GetInt("TicketCount", -1);
        loggedChanges = Logged("ResourceChange").size();
    }
};

TEST(Wallet, EachOperationChangesTextSavesRaisesAndLogsInThatOrder) {
    for (const WalletCase& each : walletCases) {
        SCOPED_TRACE(each.name);
        core_test::LevelDataWorld world;
        Prefs::SetInt("Money", 100);
        Prefs::SetInt("TicketCount", 5);
        Prefs::SetInt("FirstTimeEnter", 1);
        IdleLevelDataManager& data = world.Load();
        // The loaded keys are removed so that a value found later can only come from the
        // operation. Otherwise the 100 set above would look like a save made by MoneySpent.
        Prefs::DeleteKey("Money");
        Prefs::DeleteKey("TicketCount");
        OrderProbe money, tickets;
        money.data = tickets.data = &data;
        // Both events are watched in each row, so raising the wrong one, or one of them twice,
        // shows up in the counts.
        world.hub->OnMoneyChange.Subscribe(&money, &OrderProbe::Heard);
        world.hub->OnTicketChange.Subscribe(&tickets, &OrderProbe::Heard);
        // Only the growth of the log is compared, so records from loading or from earlier rows do
        // not matter.
        size_t loggedBefore = Logged("ResourceChange").size();

        each.operation(data);

        EXPECT_EQ(data.Money, each.money);
        EXPECT_EQ(data.TicketCount, each.tickets);
        EXPECT_EQ(data.moneyText->text, std::string("$").append(IdleLevelDataManager::ConvertToKFormat(float(each.money))));
        EXPECT_EQ(data.ticketText->text, std::to_string(each.tickets));
        EXPECT_EQ(Prefs::GetInt("Money", -1), each.savesMoney ? each.money : -1);
        EXPECT_EQ(Prefs::GetInt("TicketCount", -1), each.savesTickets ? each.tickets : -1);
        OrderProbe& probe = each.raisesMoney ? money : tickets;
        EXPECT_EQ(money.heard, each.raisesMoney ? 1 : 0);
        EXPECT_EQ(tickets.heard, each.raisesMoney ? 0 : 1);
        // Heard after the text and the save, before the analytics record.
        EXPECT_EQ(probe.moneyText, data.moneyText->text);
        EXPECT_EQ(probe.ticketText, data.ticketText->text);
        EXPECT_EQ(probe.savedMoney, each.savesMoney ? each.money : -1);
        EXPECT_EQ(probe.savedTickets, each.savesTickets ? each.tickets : -1);
        EXPECT_EQ(probe.loggedChanges, loggedBefore);

        auto logged = Logged("ResourceChange");
        // This must stop the test on failure, because back() below is undefined on an empty list.
        ASSERT_EQ(logged.size(), loggedBefore + (each.context ? 1 : 0));
        // Skipped only after the size check, so the unlogged operations are still proved to log
        // nothing.
        if (!each.context) continue;
        const engine::AnalyticsEvent& record = logged.back();
        EXPECT_EQ(core_test::StringProperty(record, "resource_name"), "money");
        EXPECT_EQ(core_test::IntProperty(record, "change_amount"), each.change);
        // The record carries the balance after the change: 140 for a collection of 40.
        EXPECT_EQ(core_test::IntProperty(record, "balance"), each.money);
        EXPECT_EQ(core_test::StringProperty(record, "context"), each.context);
    }
}

TEST(Wallet, BalanceTextUsesTheShortNumber) {
    core_test::LevelDataWorld world;
    IdleLevelDataManager& data = world.Load();
    data.MoneyCollected(1500);
    EXPECT_EQ(data.moneyText->text, "$1.5K");
    // Brings the balance to exactly 999999, which rounds up within thousands and does not move on
    // to 1M.
    data.MoneyCollected(999999 - 1500);
    EXPECT_EQ(data.moneyText->text, "$1000K");
}

// Spending is only saved by a payment pad (SaveMoney) or the next collection.
TEST(Wallet, UnsavedSpendingIsRestoredOnTheNextLoad) {
    core_test::LevelDataWorld world;
    world.Load().MoneyCollected(100);
    world.data->MoneySpent(30);
    // The 100 was saved when collected and the 30 was spent in memory only, so loading brings back
    // 100.
    EXPECT_EQ(world.Load().Money, 100);

    world.data->MoneySpent(30);
    world.data->SaveMoney();
    EXPECT_EQ(world.Load().Money, 70);

    world.data->MoneySpent(20);
    world.data->MoneyCollected(5);
    // 70 - 20 + 5 = 55: a collection saves the whole balance, and with it the spending made
    // before.
    EXPECT_EQ(world.Load().Money, 55);
}

struct SavedBalanceCase {
    int saved;
    int loaded;
};

// A negative saved balance or ticket count reads as none; every other saved value is kept.
TEST(Wallet, OutOfRangeSavedBalancesLoadAsSaneValues) {
    const SavedBalanceCase cases[] = {{-500, 0}, {std::numeric_limits<int>::min(), 0}, {0, 0}, {12345, 12345},
                                      {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}};
    for (const SavedBalanceCase& each : cases) {
        core_test::LevelDataWorld world;
        Prefs::SetInt("Money", each.saved);
        Prefs::SetInt("TicketCount", each.saved);
        IdleLevelDataManager& data = world.Load();
        EXPECT_EQ(data.Money, each.loaded) << each.saved;
        EXPECT_EQ(data.TicketCount, each.loaded) << each.saved;
    }
}

TEST(Wallet, SumsStopAtTheLimitsInsteadOfWrapping) {
    core_test::LevelDataWorld world;
    // This leaves room for 10 more, so collecting 100 would pass the limit by 90.
    Prefs::SetInt("Money", std::numeric_limits<int>::max() - 10);
    IdleLevelDataManager& data = world.Load();
    data.MoneyCollected(100);
    EXPECT_EQ(data.Money, std::numeric_limits<int>::max());
    EXPECT_EQ(Prefs::GetInt("Money"), std::numeric_limits<int>::max());
    // Set directly on the object, since loading would turn a negative saved balance into 0.
    data.Money = std::numeric_limits<int>::min() + 5;
    data.MoneySpent(100);
    EXPECT_EQ(data.Money, std::numeric_limits<int>::min());
}

}  // namespace
