// TableUnlocker: the pads that open tables, doors and general objects. They load their price on
// creation (a saved remaining price wins) and may take their price from the remote configuration.
#pragma once
#include <string>

#include "economy/PayableBaseClass.h"

class TableUnlocker : public PayableBaseClass {
public:
    engine::Routine GetLastPos() override;
    void GetUnlockCost() override;
    // Replaces the price with the remote value named remoteConfigKey when a fresh fetch succeeds;
    // otherwise keeps the scene's price. Offered for the scene; nothing starts it by itself.
    void FetchDataAsync();

    // Fields the scene sets.
    std::string remoteConfigKey;
    static constexpr const char* FetchKey = "TablePriceFetched";

protected:
    TableUnlocker() = default;
    void OnCreate() override;   // price first, then the registration of every pad

private:
    void ApplyRemotePrice();
};
