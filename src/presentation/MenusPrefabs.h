// The prefabs of the level-flow menus.
#pragma once

void RegisterMenuPrefabs();
