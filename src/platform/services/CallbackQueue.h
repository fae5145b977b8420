// CallbackQueue: work that the services finish later, run on the main thread by ServicesSystem's
// frame hook once its time has come. Times are unscaled seconds, so a game time scale of 0 (an
// advertisement on screen) does not hold back the callbacks that end it.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct CallbackId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const CallbackId&) const = default;
};

class CallbackQueue {
public:
    explicit CallbackQueue(std::function<double()> clock);   // the clock gives unscaled seconds

    // Runs `callback` in the first RunDue at least `delaySeconds` from now. Callbacks that come due
    // together run in the order they were posted.
    CallbackId Post(double delaySeconds, std::function<void()> callback);
    void Cancel(CallbackId id);   // unknown or finished ids are ignored
    bool IsPending(CallbackId id) const;
    size_t pendingCount() const { return pending.size(); }
    double now() const { return clock(); }

    // Runs every callback that is due. Callbacks posted meanwhile wait for the next call.
    void RunDue();

private:
    struct Entry {
        double due = 0;
        CallbackId id;
        std::function<void()> callback;
        bool cancelled = false;
    };

    std::function<double()> clock;
    std::vector<Entry> pending;
    std::vector<Entry> running;   // reused between frames
    uint64_t lastId = 0;
};

}  // namespace engine
