// BroadPhase: a uniform grid over the ground plane (x, z) that finds the items whose boxes may
// meet a given box, so the physics world only tests neighbours. Internal to the physics folder.
//
// An item is re-filed only when the set of cells it covers changes. An item covering more than
// maxCellsPerItem cells (a floor, a big wall) sits on a short list every query visits. Storage is
// reused: once the grid has held its largest population, placing and querying allocate nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/Bounds.h"

namespace engine {

class BroadPhase {
public:
    static constexpr float cellSize = 2.0f;
    static constexpr int maxCellsPerItem = 64;
    static constexpr int maxCellsPerQuery = 256;   // a wider query visits every item instead

    BroadPhase();

    void Place(int item, const Bounds& bounds);   // files a new item or moves a filed one
    void Remove(int item);
    // Appends every filed item whose cells meet the box, each once.
    void Query(const Bounds& bounds, std::vector<int>& found);

private:
    struct CellRange {
        int minX = 0, minZ = 0, maxX = -1, maxZ = -1;
        bool operator==(const CellRange&) const = default;
        int64_t count() const { return int64_t(maxX - minX + 1) * int64_t(maxZ - minZ + 1); }
    };
    struct Node {
        int item = -1;
        int cellX = 0, cellZ = 0;
        int previous = -1, next = -1;   // in the bucket
        int nextOfItem = -1;
    };
    struct ItemState {
        CellRange range;
        int firstNode = -1;
        int oversizedIndex = -1;
        uint32_t stamp = 0;
        bool filed = false;
    };

    static CellRange RangeOf(const Bounds& bounds);
    size_t BucketOf(int cellX, int cellZ) const;
    void File(int item, const CellRange& range);
    void Unfile(int item);
    int NewNode();
    void Visit(int item, std::vector<int>& found);

    std::vector<int> buckets;   // first node of each bucket, -1 when empty
    std::vector<Node> nodes;
    std::vector<int> freeNodes;
    std::vector<ItemState> items;
    std::vector<int> oversized;
    uint32_t stamp = 0;
};

}  // namespace engine
