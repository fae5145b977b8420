/*
 * Registers the prefabs of the game folders in one fixed sequence and connects the ads to the boot
 * along the way.
 */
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
    RegisterLevelDataPrefab();
    RegisterMonetizationPrefabs();
    ConnectAdsToBoot();
    RegisterAnalyticsPrefabs();
    RegisterPresentationPrefabs();
}
