#include "economy/TableUnlocker.h"

#include "platform/prefs/Prefs.h"
#include "platform/services/RemoteConfiguration.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"

void TableUnlocker::OnCreate() {
    GetUnlockCost();
    LoadUnlockCosts();
    unlockCostStart = float(changableCost);
    Init();
}

void TableUnlocker::GetUnlockCost() { SetPrice(float(changableCost)); }

engine::Routine TableUnlocker::GetLastPos() { co_return; }

void TableUnlocker::FetchDataAsync() {
    engine::RemoteConfiguration& remote = engine::Services::RemoteConfig();
    // The callbacks come in a later frame: the pad may be gone by then.
    engine::SceneObject* self = gameObject();
    remote.Fetch(0, [this, self, &remote](bool completed) {
        if (self->destroyed()) return;
        if (!completed || remote.lastFetchStatus() != engine::FetchStatus::Success) {
            GetUnlockCost();
            return;
        }
        remote.Activate([this, self](bool) {
            if (!self->destroyed()) ApplyRemotePrice();
        });
    });
}

void TableUnlocker::ApplyRemotePrice() {
    const double remotePrice = engine::Services::RemoteConfig().GetNumber(remoteConfigKey);
    // A remote price is outside input: only a positive whole price that fits replaces the scene's.
    if (!(remotePrice >= 1 && remotePrice <= 2e9)) {
        GetUnlockCost();
        return;
    }
    changableCost = int(remotePrice);
    unlockCost = float(changableCost);
    unlockCostStart = float(changableCost);
    if (tmpro) tmpro->text = "$" + std::to_string(changableCost);
    engine::Prefs::SetInt(FetchKey, 1);
    Save();
}
