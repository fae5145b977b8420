#include "core/GamePrefabs.h"

void RegisterGamePrefabs() {
    RegisterCorePrefabs();
    RegisterPlayerPrefabs();
    RegisterStationsPrefabs();
    RegisterCustomersPrefabs();
    RegisterWorkersPrefabs();
    RegisterEconomyPrefabs();
    RegisterTutorialPrefabs();
    RegisterFranchisePrefabs();
    RegisterMonetizationPrefabs();
    RegisterAnalyticsPrefabs();
    RegisterPresentationPrefabs();
}
