// RoutineScheduler: keeps the suspended routines of every component and resumes them at the frame's
// routine moment and at its end.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/routine/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    void ResumeFrame(long frame);
    void ResumeEndOfFrame(long frame);
    size_t liveCount() const { return live; }

private:
    struct Entry {
        uint64_t id;
        Routine::Handle handle;
        Component* owner;
        long registeredFrame;
        bool running = false;
        bool finished = false;
    };
    bool IsDue(const Entry& entry, long frame, bool endOfFrame) const;
    void Resume(size_t index, long frame);
    void Finish(Entry& entry);
    void Compact();

    std::vector<Entry> entries;
    std::unordered_map<Component*, int> countByOwner;
    uint64_t lastId = 0;
    size_t live = 0;
    int depth = 0;   // resumes in progress; compaction waits until none is
};

}  // namespace engine
