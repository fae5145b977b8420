/*
 * Decides which folder holds the save and creates folders on demand.
 */
#include "app/AppOptions.h"

#include <cstdlib>
#include <filesystem>

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset, so the next choice is tried.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tater-harbor";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tater-harbor";
    return ".tater-harbor";
}

std::string ResolveDataDir(const AppOptions& options, const std::string& subfolder) {
    // An explicit folder is used exactly as given; the subfolder applies only to the default.
    if (!options.dataDir.empty()) return options.dataDir;
    return subfolder.empty() ? DefaultDataDir() : DefaultDataDir() + "/" + subfolder;
}

bool EnsureDirectory(const std::string& path, std::string* problem) {
    std::error_code error;
    // A folder that already exists is no error, so repeated calls succeed.
    std::filesystem::create_directories(path, error);
    if (error) {
        if (problem) *problem = path + ": " + error.message();
        return false;
    }
    return true;
}
