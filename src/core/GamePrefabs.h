// The prefabs of every game folder. RegisterGamePrefabs registers them all; each folder keeps its own
// Register<Folder>Prefabs in src/<folder>/<Folder>Prefabs.cpp.
#pragma once

void RegisterGamePrefabs();

void RegisterCorePrefabs();
void RegisterPlayerPrefabs();
void RegisterStationsPrefabs();
void RegisterCustomersPrefabs();
void RegisterWorkersPrefabs();
void RegisterEconomyPrefabs();
void RegisterTutorialPrefabs();
void RegisterFranchisePrefabs();
void RegisterLevelDataPrefab();   // in src/franchise/
void ConnectAdsToBoot();          // in src/monetization/
void RegisterMonetizationPrefabs();
void RegisterAnalyticsPrefabs();
void RegisterPresentationPrefabs();
