/*
 * Runs coroutines from a list of entries, each with its owner and the frame it last ran in. Start
 * runs a routine at once up to its first wait; after that, the two frame passes resume the entries
 * whose wait is over. Stopping or ending a routine only marks its entry as finished, and Compact
 * erases such entries later, when no routine is being resumed.
 */
#include "platform/routine/Routine.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/Runtime.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Component.h"

namespace engine {

namespace routine_detail {
double GameTimeNow() { return Time::NowPrecise(); }
double RealTimeNow() { return Time::UnscaledNowPrecise(); }
}  // namespace routine_detail

void Routine::promise_type::unhandled_exception() {
    std::fputs("routine: an exception escaped a routine\n", stderr);
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries)
        if (!entry.finished && entry.handle) entry.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    long frame = Time::FrameCount();
    entries.push_back({++lastId, handle, owner, frame});
    ++countByOwner[owner];
    ++live;
    // Made before the first run, because a routine that starts another one raises lastId.
    RoutineHandle result{lastId};
    Resume(entries.size() - 1, frame);
    return result;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const Entry& entry : entries)
        if (entry.id == handle.id) return !entry.finished;
    return false;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (Entry& entry : entries)
        if (entry.id == handle.id && !entry.finished) {
            Finish(entry);
            return;
        }
}

void RoutineScheduler::StopAllOf(Component* owner) {
    auto it = countByOwner.find(owner);
    if (it == countByOwner.end() || it->second == 0) return;
    for (Entry& entry : entries)
        if (entry.owner == owner && !entry.finished) Finish(entry);
}

// A routine stopped while it runs is destroyed once it suspends, never from inside its own body.
void RoutineScheduler::Finish(Entry& entry) {
    entry.finished = true;
    --live;
    if (--countByOwner[entry.owner] == 0) countByOwner.erase(entry.owner);
    if (!entry.running) {
        entry.handle.destroy();
        entry.handle = {};
    }
}

bool RoutineScheduler::IsDue(const Entry& entry, long frame, bool endOfFrame) const {
    constexpr double epsilon = 1e-6;
    const RoutineWait& wait = entry.handle.promise().wait;
    // Checked before the frame test, so a routine that already ran this frame can still resume at
    // the end of it.
    if (endOfFrame) return wait.kind == WaitKind::EndOfFrame;
    // Holds a routine to one ordinary resume per frame, even when its next wait is already over.
    if (frame <= entry.registeredFrame) return false;
    switch (wait.kind) {
        case WaitKind::NextFrame: return true;
        // The epsilon absorbs rounding in the clock sums: a wait until 2.0 is due at 1.9999995.
        case WaitKind::GameSeconds: return Time::NowPrecise() + epsilon >= wait.until;
        case WaitKind::RealSeconds: return Time::UnscaledNowPrecise() + epsilon >= wait.until;
        case WaitKind::Until: return wait.predicate && wait.predicate();
        default: return false;
    }
}

// Takes an index and not a reference, because the routine may start others and make the vector
// move its entries.
void RoutineScheduler::Resume(size_t index, long frame) {
    Routine::Handle handle = entries[index].handle;
    entries[index].running = true;
    handle.promise().wait = {};
    // While depth is above zero Compact does nothing, so the index stays right during the resume.
    ++depth;
    handle.resume();
    --depth;
    Entry& entry = entries[index];   // the vector may have grown during the resume
    entry.running = false;
    entry.registeredFrame = frame;
    if (entry.finished) {
        // The routine was stopped during its own run, so Finish left the handle to be destroyed
        // here.
        handle.destroy();
        entry.handle = {};
    } else if (handle.done()) {
        // The running flag is already cleared, so Finish destroys the coroutine itself.
        Finish(entry);
    }
}

void RoutineScheduler::ResumeFrame(long frame) {
    // Routines started during the pass land beyond this count; Start has already given them their
    // first run.
    size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries[i].finished || !IsDue(entries[i], frame, false)) continue;
        Resume(i, frame);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame(long frame) {
    size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries[i].finished || !IsDue(entries[i], frame, true)) continue;
        Resume(i, frame);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (depth > 0) return;
    std::erase_if(entries, [](const Entry& entry) { return entry.finished && !entry.running; });
}

}  // namespace engine
