// Registers the prefabs of the rewarded offers ("MonetizationManager", "monetization.RichMan").
#pragma once

void RegisterOffersPrefabs();
