// Keeps the leak checker to our own code in the window tests. The GL driver keeps state that it frees
// only by being unloaded; SDL's video start keeps a D-Bus buffer for the life of the process.
#pragma once

namespace third_party_leaks {

// Call once a GL context exists: keeps the loaded GL drivers mapped until the program ends, so what
// they hold stays reachable instead of turning into leaks when the context goes.
void KeepGraphicsDriversLoaded();

}  // namespace third_party_leaks
