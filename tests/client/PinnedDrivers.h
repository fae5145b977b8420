// Keeps the leak checker to our own code in the window tests (see client/ThirdPartyLeaks.h).
#pragma once

namespace third_party_leaks {

// Call before a test opens windows (a display must be set): opens a GL context once and keeps the
// drivers it loaded mapped until the program ends.
void KeepGraphicsDriversLoaded();

}  // namespace third_party_leaks
