// Handles: references to things that may go away before the reference does.
//
//     engine::Handle<StandManager> stand = found;     // keep across frames or across co_await
//     if (StandManager* live = stand.Get()) live->Serve();
//
// A Tracked thing (every component and scene object, and whatever else derives from it) holds a
// slot in one process-wide table; when it goes, the slot's serial number changes. A handle keeps the
// pointer with the slot and the serial it saw, so Get answers null once the thing is gone, even
// when its memory holds something new. A component or object is gone when the runtime destroys it,
// before its memory is freed; anything else when it is destructed. The engine runs on one thread;
// so does the table.
//
// Index: Tracked | Handle
#pragma once
#include <cassert>
#include <cstdint>

namespace engine {

class Tracked {
public:
    Tracked();
    Tracked(const Tracked&);                                   // a copy is a new thing
    Tracked& operator=(const Tracked&) { return *this; }       // each keeps its own slot
    ~Tracked();

    // From now on every handle to this thing answers null; the runtime calls it as it destroys.
    void Retire();

    uint32_t trackedSlot() const { return slot; }
    static uint32_t SerialOf(uint32_t slot);

private:
    static constexpr uint32_t retired = UINT32_MAX;
    uint32_t slot;
};

template <class T> class Handle {
public:
    Handle() = default;
    Handle(T* thing)   // null, or a thing already gone, gives an empty handle
        : slot(thing ? Slot(thing) : 0), serial(thing ? Tracked::SerialOf(slot) : 0) {
        pointer = serial ? thing : nullptr;
    }

    T* Get() const { return pointer && Tracked::SerialOf(slot) == serial ? pointer : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* live = Get();
        assert(live && "a handle used after its thing went away");
        return live;
    }
    void Reset() { *this = Handle(); }
    // Two handles are equal when they were taken of the same thing (gone or not).
    bool operator==(const Handle& other) const { return pointer == other.pointer && slot == other.slot && serial == other.serial; }

private:
    static uint32_t Slot(const Tracked* thing) { return thing->trackedSlot(); }

    T* pointer = nullptr;
    uint32_t slot = 0;
    uint32_t serial = 0;
};

}  // namespace engine
