// The rich customer's prefab, registered with the customers' own.
#pragma once

void RegisterRichManPrefab();
