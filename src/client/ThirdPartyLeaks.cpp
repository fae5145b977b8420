#include "client/ThirdPartyLeaks.h"

#include <string_view>

#include <dlfcn.h>
#include <link.h>

#if defined(__SANITIZE_ADDRESS__)
// Read by the leak checker at exit. The D-Bus library is only ever reached through SDL.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace client {

#if defined(__SANITIZE_ADDRESS__)
namespace {

int PinIfDriver(dl_phdr_info* info, size_t, void*) {
    std::string_view path = info->dlpi_name ? info->dlpi_name : "";
    bool driver = path.ends_with("_dri.so") || path.find("libgallium") != std::string_view::npos;
    if (driver) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

}  // namespace
#endif

void KeepGraphicsDriversLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(PinIfDriver, nullptr);
#endif
}

}  // namespace client
