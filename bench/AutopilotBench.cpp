// The autopilot as a benchmark: from a fresh save kept in memory it plays a fixed stretch of game time
// on a fixed seed, and reports game seconds per wall second ("x real time"). Also one frame of that
// game at minute 1 and at minute 25, the last whole minute of the first franchise (it completes at
// about 26:10), to show whether a frame grows with the game's time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "bot/ChainPilot.h"
#include "platform/Runtime.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

namespace {

constexpr float frameTime = 1.0f / 60;
constexpr uint64_t seed = 1;

struct PilotedGame {
    GameSession session;
    ChainPilot chain;

    bool Start(benchmark::State& state) {
        AppOptions options;
        options.seed = seed;
        std::string problem;
        if (session.Start(options, "", &problem)) return true;
        state.SkipWithError(problem.c_str());
        return false;
    }
    void Frame() {
        chain.Frame();
        session.Step(frameTime);
    }
    void Play(float seconds) {
        for (long frame = 0, frames = long(seconds / frameTime + 0.5f); frame < frames && !chain.Done(); ++frame) Frame();
    }
};

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// range(0) seconds of game time from a fresh save: the loading scene, the first franchise's start
// and as much of its play as the stretch holds. Game seconds per second of wall clock and of CPU time.
void AutopilotStretch(benchmark::State& state) {
    const float seconds = float(state.range(0));
    double wallSeconds = 0, cpuSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<PilotedGame>();
        if (!game->Start(state)) return;
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        double cpuStart = ProcessSeconds();
        game->Play(seconds);
        cpuSeconds += ProcessSeconds() - cpuStart;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["x real time"] = double(seconds) * double(state.iterations()) / wallSeconds;
    state.counters["x real time on cpu"] = double(seconds) * double(state.iterations()) / cpuSeconds;
}

// The game the autopilot has played for range(0) minutes; played once and kept, so that repetitions
// go on from where the last one stopped. The kept games are never ended: ending one logs its
// session, and at exit the logger is gone before a static map would be destroyed.
PilotedGame* GameAtMinute(int minute, benchmark::State& state) {
    static auto& games = *new std::map<int, std::unique_ptr<PilotedGame>>;
    auto& game = games[minute];
    if (!game) {
        game = std::make_unique<PilotedGame>();
        if (!game->Start(state)) {
            game.reset();
            return nullptr;
        }
        game->Play(float(minute) * 60);
    }
    return game.get();
}

void GameFrameAtMinute(benchmark::State& state) {
    PilotedGame* game = GameAtMinute(int(state.range(0)), state);
    if (!game) return;
    for (auto _ : state) game->Frame();
    // What the frame walks grows with the game: the characters and their colliders and animators.
    engine::Runtime& runtime = game->session.runtime();
    int agents = 0;
    for (const engine::NavAgent* agent : runtime.AllOfType<engine::NavAgent>()) agents += agent->isActiveAndEnabled();
    state.SetLabel(runtime.activeScene().name() + ", autopilot playing: " + std::to_string(agents) + " walking agents, " +
                   std::to_string(runtime.Get<engine::PhysicsWorld>()->colliderCount()) + " colliders, " +
                   std::to_string(runtime.Get<engine::AnimatorSystem>()->activeCount()) + " animators");
}

}  // namespace

BENCHMARK(AutopilotStretch)->Arg(600)->Iterations(1)->Unit(benchmark::kMillisecond);
// 600 frames a run: ten seconds of game time, so the minute stays the minute.
BENCHMARK(GameFrameAtMinute)->Arg(1)->Arg(25)->Iterations(600)->Unit(benchmark::kMicrosecond);
