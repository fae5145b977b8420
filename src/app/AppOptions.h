// Options shared by the tater commands, and where the save lives.
#pragma once
#include <cstdint>
#include <string>

struct AppOptions {
    std::string dataDir;          // the save; empty: the default under $XDG_DATA_HOME
    std::string dataRoot;         // the game's data files; empty: the built-in location
    uint64_t seed = 1;
    float step = 1.0f / 60.0f;    // frame time of headless runs
    int scene = 0;                // build index to start from
    bool verbose = false;         // log lines at debug level
    bool unlockAll = false;       // the save holds the first franchise finished before it loads
};

std::string DefaultDataDir();                 // $XDG_DATA_HOME/tater-harbor, or ~/.local/share/tater-harbor
std::string ResolveDataDir(const AppOptions& options, const std::string& subfolder = "");
bool EnsureDirectory(const std::string& path, std::string* problem);
