/*
 * Opens a small hidden window once so that the drivers it loads can be pinned while it is still
 * open.
 */
#include "PinnedDrivers.h"

#include <string>

#include "client/ThirdPartyLeaks.h"
#include "client/Window.h"

namespace third_party_leaks {

void KeepGraphicsDriversLoaded() {
    static bool done = false;
    if (done) return;
    // Set before the attempt, so a failed opening is not tried again.
    done = true;
    client::Window window;
    client::WindowOptions options;
    options.width = options.height = 64;
    options.hidden = true;
    options.msaaSamples = 0;
    std::string problem;
    if (window.Open(options, &problem)) client::KeepGraphicsDriversLoaded();
}

}  // namespace third_party_leaks
