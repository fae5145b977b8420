// PrefsSystem: owns the runtime's preferences store and commits its pending writes at the end of
// every frame (and on quit and pause, which also end the frame's systems). A file store lives in
// RuntimeOptions.dataDirectory unless the options ask for memory only; problems opening it are told
// on stderr and the game goes on with what it could get.
#pragma once
#include <memory>

#include "platform/Runtime.h"

namespace engine {

class PrefsStore;

class PrefsSystem : public System {
public:
    explicit PrefsSystem(const RuntimeOptions& options);
    ~PrefsSystem() override;

    void EndOfFrame() override;
    void Save();   // commits now; a failure is told once on stderr and retried later
    PrefsStore& store() { return *prefsStore; }

private:

    std::unique_ptr<PrefsStore> prefsStore;
    bool reportedFlushError = false;
};

}  // namespace engine
