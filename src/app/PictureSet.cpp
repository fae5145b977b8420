#include "app/PictureSet.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "bot/Autopilot.h"
#include "core/EventManager.h"
#include "monetization/DailyBonus.h"
#include "platform/Runtime.h"
#include "platform/data/DataPaths.h"
#include "platform/prefs/Prefs.h"
#ifdef TATER_HAS_CLIENT
#include "client/RunWindow.h"
#endif

namespace {

constexpr float pictureStep = 1.0f / 30;   // game time per frame, the same on every run
constexpr uint64_t pictureSeed = 7;

// One picture: a fresh save, then so much game time (with the autopilot or without), then a last touch.
struct Shot {
    std::string name;
    bool unlockAll = false;
    bool bot = false;
    float seconds = 0;
    int scene = 0;
    std::function<void()> before;   // runs just before the picture is taken
};

void ShowUpgrades() {
    if (EventManager* hub = EventManager::Instance()) hub->PlayerCollidesPlayerUpgrade();
}
void ShowOffice() {
    if (EventManager* hub = EventManager::Instance()) hub->PlayerCollidesHR();
}

std::vector<Shot> Shots() {
    std::vector<Shot> shots = {
        {"01_first_frame", false, false, 6, 0, nullptr},
        {"02_first_pad_paid", false, true, 30, 0, nullptr},
        {"03_served_customer", false, true, 150, 0, nullptr},
        {"04_drive_thru", true, true, 45, 0, nullptr},
        {"05_full_money_pile", true, false, 150, 0, nullptr},
        {"07_upgrade_panel", true, false, 8, 0, ShowUpgrades},
        {"08_worker_office", true, false, 8, 0, ShowOffice},
    };
    // The fully built restaurant of every franchise the data holds.
    for (int index = 1; index < 10; ++index) {
        bool found = false;
        for (const auto& entry : std::filesystem::directory_iterator(engine::DataFile("scenes")))
            found = found || entry.path().filename().string().starts_with(std::to_string(index) + "_");
        if (found) shots.push_back({"06_built_franchise_" + std::to_string(index), true, false, 12, index == 1 ? 0 : index, nullptr});
    }
    return shots;
}

#ifdef TATER_HAS_CLIENT
bool TakeShot(const AppOptions& options, const Shot& shot, const std::string& folder) {
    std::string save = folder + "/.save-" + shot.name;
    std::filesystem::remove_all(save);
    AppOptions sessionOptions = options;
    sessionOptions.unlockAll = shot.unlockAll;
    sessionOptions.seed = pictureSeed;
    sessionOptions.scene = shot.scene;
    sessionOptions.step = pictureStep;
    GameSession session;
    std::string problem;
    if (!session.Start(sessionOptions, save, &problem)) {
        std::fprintf(stderr, "screenshots: %s: %s\n", shot.name.c_str(), problem.c_str());
        return false;
    }
    std::optional<Autopilot> autopilot;
    if (shot.bot) autopilot.emplace().Attach();
    for (int frame = 0; frame < int(shot.seconds / pictureStep); ++frame) session.Step(pictureStep);
    // A fresh save greets with the day's bonus; close it as a player would, so the picture shows the game.
    for (DailyBonus* bonus : engine::Runtime::Current().AllOfType<DailyBonus>())
        if (bonus->dailyBonusPanel) bonus->dailyBonusPanel->SetActive(false);
    if (shot.before) shot.before();
    client::RunOptions window;
    window.window.width = 1280;
    window.window.height = 720;
    window.frames = 2;
    window.fixedFrameTime = pictureStep;
    window.sound = false;
    window.screenshotPath = folder + "/" + shot.name + ".png";
    int result = client::RunWindow(window);
    session.Shutdown();
    std::filesystem::remove_all(save);
    if (result != 0) std::fprintf(stderr, "screenshots: %s: the picture was not written\n", shot.name.c_str());
    return result == 0;
}
#endif

}  // namespace

int RunPictureSet(const AppOptions& options, const std::string& folder) {
#ifdef TATER_HAS_CLIENT
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "screenshots: %s: cannot make the folder\n", folder.c_str());
        return 2;
    }
    int failed = 0;
    for (const Shot& shot : Shots()) {
        bool taken = TakeShot(options, shot, folder);
        failed += !taken;
        std::printf("%s %s\n", taken ? "wrote" : "FAILED", (folder + "/" + shot.name + ".png").c_str());
    }
    return failed == 0 ? 0 : 2;
#else
    std::fprintf(stderr, "screenshots: this build has no window client (configure with TATER_CLIENT=ON)\n");
    return 2;
#endif
}
