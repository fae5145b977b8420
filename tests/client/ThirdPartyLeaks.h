// Keeps the leak checker to our own code in the window tests. The GL driver keeps state that it frees
// only by being unloaded; SDL's video start keeps a D-Bus buffer for the life of the process.
#pragma once

namespace third_party_leaks {

// Call before a test opens windows (a display must be set): opens a GL context once and keeps the
// drivers it loaded mapped until the program ends, so what they hold stays reachable.
void KeepGraphicsDriversLoaded();

}  // namespace third_party_leaks
