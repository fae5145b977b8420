/*
 * Opens a small hidden window so that the graphics drivers get loaded, then walks the loaded
 * libraries and pins those whose file name marks them as drivers.
 */
#include "ThirdPartyLeaks.h"

#include <string>
#include <string_view>

#include <dlfcn.h>
#include <link.h>

#include "client/Window.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace third_party_leaks {

namespace {

// Returning 0 keeps dl_iterate_phdr going through the remaining libraries; RTLD_NOLOAD pins one
// already mapped without loading another.
int PinIfDriver(dl_phdr_info* info, size_t, void*) {
    std::string_view path = info->dlpi_name ? info->dlpi_name : "";
    if (path.ends_with("_dri.so")) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

}  // namespace

void KeepGraphicsDriversLoaded() {
    static bool done = false;
    if (done) return;
    done = true;
    client::Window window;
    client::WindowOptions options;
    options.width = options.height = 64;
    options.hidden = true;
    options.msaaSamples = 0;
    std::string problem;
    if (window.Open(options, &problem)) dl_iterate_phdr(PinIfDriver, nullptr);
}

}  // namespace third_party_leaks
