#include "client/ThirdPartyLeaks.h"

#include <cstdlib>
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

// The GL libraries SDL loads and unloads with its windows, and the drivers they load in turn. Besides
// the memory, an unloaded library's thread-local storage trips the checker's scan of live threads.
constexpr std::string_view graphicsLibraries[] = {"_dri.so", "libgallium", "libGL", "libEGL", "libLLVM"};

int PinIfDriver(dl_phdr_info* info, size_t, void*) {
    std::string_view path = info->dlpi_name ? info->dlpi_name : "";
    std::string_view file = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
    for (std::string_view library : graphicsLibraries)
        if (file.find(library) != std::string_view::npos) {
            dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            break;
        }
    return 0;
}

}  // namespace
#endif

void QuietGraphicsThreads() {
#if defined(__SANITIZE_ADDRESS__)
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
#endif
}

void KeepGraphicsDriversLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(PinIfDriver, nullptr);
#endif
}

}  // namespace client
