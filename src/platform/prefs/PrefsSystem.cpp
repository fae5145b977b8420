/*
 * Picks a file store or an in-memory one at start, then flushes it each frame and once more on
 * destruction, printing a failure to stderr.
 */
#include "platform/prefs/PrefsSystem.h"

#include <iostream>

#include "platform/prefs/PrefsStore.h"

namespace engine {

PrefsSystem::PrefsSystem(const RuntimeOptions& options) {
    if (!options.inMemoryPrefs && !options.dataDirectory.empty()) {
        std::string message;
        prefsStore = PrefsStore::OpenDirectory(options.dataDirectory, message);
        if (!message.empty()) std::cerr << message << '\n';
        if (!prefsStore) std::cerr << "prefs: playing with an in-memory store; nothing will be saved this run\n";
    }
    // Covers both a run that asked for memory and a directory that failed to open, so prefsStore
    // is never null afterwards.
    if (!prefsStore) prefsStore = PrefsStore::OpenInMemory();
}

// Whatever the last frame left pending goes to disk before the store closes.
PrefsSystem::~PrefsSystem() { Save(); }

void PrefsSystem::EndOfFrame() { Save(); }

void PrefsSystem::Save() {
    if (prefsStore->Flush()) {
        reportedFlushError = false;
        return;
    }
    // A save that fails for 100 frames in a row prints one line; a flush that succeeds clears the
    // flag, so a later failure is told again.
    if (reportedFlushError) return;
    reportedFlushError = true;
    if (prefsStore->busy())
        std::cerr << "prefs: " << prefsStore->path().string()
                  << ": the save is busy (another program is writing it); the changes are kept and tried again at the end of each frame\n";
    else
        std::cerr << "prefs: " << prefsStore->path().string() << ": cannot save (" << prefsStore->error()
                  << "); the changes are kept and tried again at the end of each frame\n";
}

}  // namespace engine
