// The tater commands other than check-data.
#pragma once
#include <string>

#include "app/AppOptions.h"

struct RunOptions {
    int frames = 0;
    float seconds = 0;
    bool bot = false;
    bool untilComplete = false;
    float maxGameMinutes = 180;
    int stopAfterFranchise = -1;  // --until-complete: the build index of the last franchise to play
    bool quiet = false;
    bool logGoals = false;
    bool watchAds = false;       // the autopilot may watch advertisements for offers
    bool ignoreOffers = false;   // the autopilot takes no offers
    bool fresh = false;           // the autopilot starts its save over
};

struct PlayOptions {
    int frames = 0;
    std::string screenshot;
    bool reportFps = false;
    bool debugKeys = false;
    int width = 1280;
    int height = 720;
    bool bot = false;
    bool fresh = false;
    bool unlockAll = false;
    float step = 0;   // above 0: every frame steps this much game time, so frames count game time
    std::string quality = "auto";   // "high", "medium", "low" or "auto": what drawing the world may cost
    float renderScale = 0;          // the world drawn at this share of the window's size; 0: as the quality says
};

struct PrefsOptions {
    std::string action;
    std::string key;
    std::string value;
    std::string type;
    bool autopilot = false;       // the autopilot's save instead of the player's
};

int RunHeadless(const AppOptions& options, const RunOptions& run);
int RunPlay(const AppOptions& options, const PlayOptions& play);
int RunScenarioFile(const AppOptions& options, const std::string& file, const std::string& out);
int RunPrefs(const AppOptions& options, const PrefsOptions& prefs);
int RunNotifications(const AppOptions& options);
