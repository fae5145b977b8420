#include "platform/scene/Handle.h"

#include <vector>

namespace engine {

namespace {

// Serial numbers by slot; a slot's number changes when its thing is destroyed, so a handle taken
// before then no longer matches. Slots of destroyed things are handed out again.
struct SlotTable {
    std::vector<uint32_t> serials;
    std::vector<uint32_t> free;

    uint32_t Take() {
        if (free.empty()) {
            serials.push_back(1);
            return uint32_t(serials.size() - 1);
        }
        uint32_t slot = free.back();
        free.pop_back();
        return slot;
    }
    void Give(uint32_t slot) {
        ++serials[slot];
        free.push_back(slot);
    }
};

// Never freed: things that outlive static destruction (a test's static world) still give back slots.
SlotTable& Table() {
    static SlotTable& table = *new SlotTable;
    return table;
}

}  // namespace

Tracked::Tracked() : slot(Table().Take()) {}
Tracked::Tracked(const Tracked&) : slot(Table().Take()) {}
Tracked::~Tracked() { Retire(); }

void Tracked::Retire() {
    if (slot == retired) return;
    Table().Give(slot);
    slot = retired;
}

uint32_t Tracked::SerialOf(uint32_t slot) {
    const SlotTable& table = Table();
    return slot < table.serials.size() ? table.serials[slot] : 0;
}

}  // namespace engine
