/*
 * Files boxes into hashed grid cells and returns the items that share cells with a query box. Each
 * covered cell costs one node, which sits in two lists at once: a doubly linked one for its bucket
 * and a singly linked one for its item. Place and Remove keep both in step, while Query walks
 * buckets and uses stamps to report an item once.
 */
#include "platform/physics/BroadPhase.h"

#include <cmath>

namespace engine {

namespace {

constexpr int bucketBits = 12;
constexpr size_t bucketCount = size_t(1) << bucketBits;
constexpr float cellLimit = 1e6f;      // cell coordinates are clamped here, so far-off or broken
                                        // bounds land on the oversized list instead of overflowing

int CellOf(float coordinate) {
    float cell = coordinate / BroadPhase::cellSize;
    // The negated comparisons also catch NaN, which fails both tests and so becomes -cellLimit
    // before the conversion to int.
    if (!(cell >= -cellLimit)) cell = -cellLimit;
    if (!(cell <= cellLimit)) cell = cellLimit;
    return int(std::floor(cell));
}

}  // namespace

BroadPhase::BroadPhase() : buckets(bucketCount, -1) {}

BroadPhase::CellRange BroadPhase::RangeOf(const Bounds& bounds) {
    return {CellOf(bounds.min.x), CellOf(bounds.min.z), CellOf(bounds.max.x), CellOf(bounds.max.z)};
}

size_t BroadPhase::BucketOf(int cellX, int cellZ) const {
    // Fibonacci hashing of both coordinates: neighbouring cells land in unrelated buckets.
    uint64_t key = uint64_t(uint32_t(cellX)) << 32 | uint32_t(cellZ);
    return size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - bucketBits));
}

void BroadPhase::Place(int item, const Bounds& bounds) {
    // Growing may move the array, so the reference to the item's state is taken only afterwards.
    if (size_t(item) >= items.size()) items.resize(size_t(item) + 1);
    CellRange range = RangeOf(bounds);
    ItemState& state = items[size_t(item)];
    if (state.filed && state.range == range) return;
    if (state.filed) Unfile(item);
    File(item, range);
}

void BroadPhase::Remove(int item) {
    if (size_t(item) < items.size() && items[size_t(item)].filed) Unfile(item);
}

void BroadPhase::File(int item, const CellRange& range) {
    ItemState& state = items[size_t(item)];
    state.range = range;
    state.filed = true;
    // A box over 9 by 8 cells covers 72, more than 64, and goes on the oversized list without any
    // nodes.
    if (range.count() > maxCellsPerItem) {
        state.oversizedIndex = int(oversized.size());
        oversized.push_back(item);
        return;
    }
    for (int x = range.minX; x <= range.maxX; ++x)
        for (int z = range.minZ; z <= range.maxZ; ++z) {
            int index = NewNode();
            size_t bucket = BucketOf(x, z);
            // The node becomes the head of its bucket's list and of its item's list.
            nodes[size_t(index)] = {item, x, z, -1, buckets[bucket], state.firstNode};
            if (buckets[bucket] >= 0) nodes[size_t(buckets[bucket])].previous = index;
            buckets[bucket] = index;
            state.firstNode = index;
        }
}

void BroadPhase::Unfile(int item) {
    ItemState& state = items[size_t(item)];
    state.filed = false;
    if (state.oversizedIndex >= 0) {
        int last = oversized.back();
        oversized[size_t(state.oversizedIndex)] = last;
        // The last entry fills the gap. If the item is itself the last one, this write is harmless
        // because its index is reset to -1 below.
        items[size_t(last)].oversizedIndex = state.oversizedIndex;
        oversized.pop_back();
        state.oversizedIndex = -1;
        return;
    }
    for (int index = state.firstNode; index >= 0;) {
        const Node& node = nodes[size_t(index)];
        if (node.previous >= 0)
            nodes[size_t(node.previous)].next = node.next;
        else
            buckets[BucketOf(node.cellX, node.cellZ)] = node.next;
        if (node.next >= 0) nodes[size_t(node.next)].previous = node.previous;
        freeNodes.push_back(index);
        index = node.nextOfItem;
    }
    state.firstNode = -1;
}

int BroadPhase::NewNode() {
    if (freeNodes.empty()) {
        nodes.emplace_back();
        return int(nodes.size()) - 1;
    }
    int index = freeNodes.back();
    freeNodes.pop_back();
    return index;
}

void BroadPhase::Query(const Bounds& bounds, std::vector<int>& found) {
    // Zero is the stamp of items not yet visited, so when the counter wraps all stamps are cleared
    // and counting restarts at 1.
    if (++stamp == 0) {
        for (ItemState& state : items) state.stamp = 0;
        stamp = 1;
    }
    CellRange range = RangeOf(bounds);
    if (range.count() > maxCellsPerQuery) {
        for (size_t item = 0; item < items.size(); ++item)
            if (items[item].filed) Visit(int(item), found);
        return;
    }
    for (int x = range.minX; x <= range.maxX; ++x)
        for (int z = range.minZ; z <= range.maxZ; ++z)
            for (int index = buckets[BucketOf(x, z)]; index >= 0; index = nodes[size_t(index)].next) {
                const Node& node = nodes[size_t(index)];
                // Different cells can hash to one bucket, so the node's own cell decides.
                if (node.cellX == x && node.cellZ == z) Visit(node.item, found);
            }
    for (int item : oversized) Visit(item, found);
}

void BroadPhase::Visit(int item, std::vector<int>& found) {
    ItemState& state = items[size_t(item)];
    if (state.stamp == stamp) return;
    state.stamp = stamp;
    found.push_back(item);
}

}  // namespace engine
