// The prefabs of the free-reward row, the daily bonus and the time-away panel.
#pragma once

void RegisterRewardsPrefabs();
