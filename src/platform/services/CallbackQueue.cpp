#include "platform/services/CallbackQueue.h"

#include <algorithm>
#include <cassert>

namespace engine {

// Frame times are summed in floats, so a delay of 0.5 s stepped at 1/60 s lands a hair early.
static constexpr double dueTolerance = 1e-6;

CallbackQueue::CallbackQueue(std::function<double()> clockSource) : clock(std::move(clockSource)) {
    assert(clock && "a callback queue needs a clock");
}

CallbackId CallbackQueue::Post(double delaySeconds, std::function<void()> callback) {
    CallbackId id{++lastId};
    pending.push_back({clock() + std::max(0.0, delaySeconds), id, std::move(callback)});
    return id;
}

void CallbackQueue::Cancel(CallbackId id) {
    std::erase_if(pending, [id](const Entry& entry) { return entry.id == id; });
    // One that came due in the same frame as the callback cancelling it must not run either.
    for (Entry& entry : running)
        if (entry.id == id) entry.cancelled = true;
}

bool CallbackQueue::IsPending(CallbackId id) const {
    return std::any_of(pending.begin(), pending.end(), [id](const Entry& entry) { return entry.id == id; });
}

void CallbackQueue::RunDue() {
    double now = clock() + dueTolerance;
    running.clear();
    for (Entry& entry : pending)
        if (entry.due <= now) running.push_back(std::move(entry));
    if (running.empty()) return;
    std::erase_if(pending, [now](const Entry& entry) { return entry.due <= now; });
    std::stable_sort(running.begin(), running.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.id.value < b.id.value;
    });
    for (size_t i = 0; i < running.size(); ++i)
        if (!running[i].cancelled) running[i].callback();
    running.clear();
}

}  // namespace engine
