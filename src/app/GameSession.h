// GameSession: one run of the game on a fresh runtime: the save in a data directory, the seed, the
// first scene. Every command (play, run, scenario) starts the game through it.
#pragma once
#include <memory>
#include <string>

#include "app/AppOptions.h"

namespace engine {
class Runtime;
}

class GameSession {
public:
    // False with a "where: what" message when the save directory or the first scene cannot be used.
    bool Start(const AppOptions& options, const std::string& dataDir, std::string* problem);
    engine::Runtime& runtime() { return *runtimePtr; }
    void Step(float delta);
    void Shutdown();   // quits: every component is told and the save is flushed
    ~GameSession();

private:
    std::unique_ptr<engine::Runtime> runtimePtr;
};
