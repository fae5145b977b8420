#include "app/Commands.h"

#include <cstdio>

#include "app/GameSession.h"
#include "platform/Runtime.h"

int RunHeadless(const AppOptions& options, const RunOptions& run) {
    GameSession session;
    std::string problem;
    if (!session.Start(options, ResolveDataDir(options), &problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }
    int frames = run.frames > 0 ? run.frames : int(run.seconds / options.step + 0.5f);
    for (int i = 0; i < frames && !session.runtime().quitRequested(); ++i) session.Step(options.step);
    std::printf("ran %d frames (%.1f s of game time)\n", frames, double(engine::Time::Now()));
    return 0;
}

int RunPlay(const AppOptions&, const PlayOptions&) {
    std::fprintf(stderr, "play: the window client is not built yet\n");
    return 2;
}

int RunScenarioFile(const AppOptions&, const std::string& file, const std::string&) {
    std::fprintf(stderr, "%s: scenarios are not supported yet\n", file.c_str());
    return 2;
}

int RunPrefs(const AppOptions&, const PrefsOptions&) {
    std::fprintf(stderr, "prefs: not supported yet\n");
    return 2;
}

int RunNotifications(const AppOptions&) {
    std::fprintf(stderr, "notifications: not supported yet\n");
    return 2;
}
