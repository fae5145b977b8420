/*
 * Keeps the two balances in memory and carries each change on to the counter text, the saved value
 * and the hub event. Loading takes two steps: ReadSavedWallet fills the balances, then ShowWallet
 * shows the money and tells the listeners. All arithmetic goes through the saturating helpers, so
 * a huge balance cannot wrap to a negative one.
 */
#include "core/Wallet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "core/EventManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"

using engine::Prefs;

namespace {

const char* const moneyKey = "Money";
const char* const ticketKey = "TicketCount";

// Built on first use, so SetChangeLog works however early it is called. Until a log is set,
// LogChange does nothing.
Wallet::ChangeLog& Log() {
    static Wallet::ChangeLog log;
    return log;
}

void LogChange(int change, int balance, const std::string& context) {
    if (Log()) Log()("money", change, balance, context);
}

void RaiseMoneyChanged() {
    if (auto* hub = EventManager::Instance()) hub->MoneyChanged();
}

void RaiseTicketChanged() {
    if (auto* hub = EventManager::Instance()) hub->TicketChange();
}

}  // namespace

int Wallet::SaturatingAdd(int a, int b) {
    // Summed in 64 bits, where two ints cannot overflow: 2147483647 + 5 is held at 2147483647.
    int64_t sum = int64_t(a) + int64_t(b);
    return int(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int Wallet::SaturatingSubtract(int a, int b) {
    // Negating the smallest int would overflow, so the largest int stands in for it.
    return SaturatingAdd(a, b == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -b);
}

void Wallet::SetChangeLog(ChangeLog log) { Log() = std::move(log); }

int Wallet::SavedMoney() { return std::max(0, Prefs::GetInt(moneyKey, 0)); }
int Wallet::SavedTickets() { return std::max(0, Prefs::GetInt(ticketKey, 0)); }
void Wallet::SetSavedMoney(int money) { Prefs::SetInt(moneyKey, money); }

void Wallet::MoneyCollected(int n) {
    Money = SaturatingAdd(Money, n);
    ShowMoney();
    // Saved before the event, so a listener that calls SavedMoney gets the new balance.
    SetSavedMoney(Money);
    RaiseMoneyChanged();
    LogChange(n, Money, "money_Collected");
}

// Adds a single unit and, unlike the version with an amount, makes no log entry.
void Wallet::MoneyCollected() {
    Money = SaturatingAdd(Money, 1);
    ShowMoney();
    SetSavedMoney(Money);
    RaiseMoneyChanged();
}

// Until SaveMoney or the next collection, SavedMoney still returns the balance from before the
// spending. Spending 50 is logged as a change of -50.
void Wallet::MoneySpent(int x, const std::string& context) {
    Money = SaturatingSubtract(Money, x);
    ShowMoney();
    RaiseMoneyChanged();
    LogChange(SaturatingSubtract(0, x), Money, context);
}

void Wallet::MoneySpent(int x) {
    Money = SaturatingSubtract(Money, x);
    ShowMoney();
    RaiseMoneyChanged();
}

void Wallet::SaveMoney() { SetSavedMoney(Money); }

void Wallet::TicketBought(int ticketCount) {
    TicketCount = SaturatingAdd(TicketCount, ticketCount);
    ShowTickets();
    Prefs::SetInt(ticketKey, TicketCount);
    RaiseTicketChanged();
}

void Wallet::TicketGet() { TicketBought(1); }

void Wallet::TicketSpent() {
    TicketCount = SaturatingSubtract(TicketCount, 1);
    ShowTickets();
    Prefs::SetInt(ticketKey, TicketCount);
    RaiseTicketChanged();
}

std::string Wallet::ConvertToKFormat(float number) {
    static constexpr const char* suffixes[] = {"", "K", "M", "B", "T"};
    // Nearest whole number, halves to the even neighbour, held inside 32 bits (NaN reads as 0).
    double nearest = std::isnan(number) ? 0.0 : std::nearbyint(double(number));
    int r = int(std::clamp(nearest, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
    // Negative amounts end here too, so -5000 prints in full.
    if (r < 1000) return std::to_string(r);
    float v = float(r);
    int i = 0;
    // 1234567 becomes 1234.567, then 1.234567 with i at 2, and prints as 1.23M. The largest int
    // ends as 2.15B.
    do {
        v /= 1000;
        ++i;
    } while (!(v < 1000) && i != 4);
    // "0.##": at most two decimals, halves away from zero, no trailing zeros.
    double rounded = std::round(double(v) * 100) / 100;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", rounded);
    // The dot stops the trimming: 250.00 shrinks to "250." and then to 250, keeping its own zero.
    std::string digits = text;
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
    return digits + suffixes[i];
}

void Wallet::ReadSavedWallet() {
    Money = SavedMoney();
    TicketCount = SavedTickets();
    ShowTickets();
}

void Wallet::ShowWallet() {
    ShowMoney();
    RaiseMoneyChanged();
}

void Wallet::ShowMoney() {
    if (!moneyText) return;
    std::string text = ConvertToKFormat(float(Money));
    text.insert(text.begin(), '$');
    moneyText->text = std::move(text);
}

void Wallet::ShowTickets() {
    if (ticketText) ticketText->text = std::to_string(TicketCount);
}
