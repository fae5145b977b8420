// Wallet: the level's money and tickets with their counter texts. It owns the saved keys "Money" and
// "TicketCount": everyone else reads them through SavedMoney/SavedTickets and changes them through the
// operations here.
#pragma once
#include <functional>
#include <string>

namespace engine {
class Text;
}

class Wallet {
public:
    // Each operation changes the value, sets the counter text, saves (collections and tickets only),
    // raises the hub event and logs the change, in that order. Spending is saved by SaveMoney (the
    // payment pads) or with the next collection.
    void MoneyCollected(int n);
    void MoneyCollected();
    void MoneySpent(int x, const std::string& context);
    void MoneySpent(int x);
    void SaveMoney();
    void TicketBought(int ticketCount);
    void TicketGet();
    void TicketSpent();

    // Short number text: plain below 1000, else "1.5K", "250K", "2M", "1B", "1T".
    static std::string ConvertToKFormat(float number);

    // The saved balances as the wallet reads them: a negative saved balance is no one's money.
    static int SavedMoney();
    static int SavedTickets();
    static void SetSavedMoney(int money);

    // Sums that stop at the limits of int instead of wrapping round.
    static int SaturatingAdd(int a, int b);
    static int SaturatingSubtract(int a, int b);

    // Where a logged change goes (resource, change, balance, context); the analytics floor sets it,
    // since the wallet sits below it.
    using ChangeLog = std::function<void(const std::string&, int, int, const std::string&)>;
    static void SetChangeLog(ChangeLog log);

    int Money = 0;
    int TicketCount = 0;
    engine::Text* moneyText = nullptr;
    engine::Text* ticketText = nullptr;

protected:
    // Loading: the saved balances (and the ticket text), then the money text and the hub event.
    void ReadSavedWallet();
    void ShowWallet();
    void ShowMoney();
    void ShowTickets();
};
