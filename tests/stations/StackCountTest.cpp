// A saved stack count comes back whole however many objects the pools can lend for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "stations/StackCount.h"

namespace {

// Has no content because the test counts the items lent and looks at nothing inside them.
struct Item {};

// Pools that lend a fixed number of items, then nothing.
struct FinitePools {
    // What Instance() hands out. ShowSaved gets just the member function, so it has to find the
    // pools through Instance() and cope with null when there are none.
    static FinitePools* current;
    static FinitePools* Instance() { return current; }
    std::vector<Item> items;
    size_t lent = 0;
    // The pointers lead into the vector, so it must not be resized once lending has begun.
    Item* Lend() { return lent < items.size() ? &items[lent++] : nullptr; }
};
FinitePools* FinitePools::current = nullptr;

TEST(StackCount, ASavedCountShowsWhatThePoolsLendAndCountsTheRestAboveIt) {
    struct Case {
        const char* name;
        int saved, shownLimit;
        bool havePools;
        size_t poolItems;
        size_t shown;
        int beyond;
    };
    // With 20 saved and a limit of 8, 8 are shown and 12 counted. If the pools lend just 3, the 5
    // that could not be shown join those 12, making 17.
    const Case cases[] = {
        {"nothing saved", 0, 8, true, 10, 0, 0},
        {"negative reads as none", -5, 8, true, 10, 0, 0},
        {"within the limit", 5, 8, true, 10, 5, 0},
        {"above the limit", 20, 8, true, 10, 8, 12},
        {"the pools run dry", 6, 8, true, 2, 2, 4},
        {"dry above the limit", 20, 8, true, 3, 3, 17},
        {"no pools at all", 6, 8, false, 0, 0, 6},
    };
    for (const Case& c : cases) {
        FinitePools pools;
        pools.items.resize(c.poolItems);
        FinitePools::current = c.havePools ? &pools : nullptr;
        std::vector<Item*> shown;
        const stackcount::Split saved = stackcount::SplitSaved(c.saved, c.shownLimit);
        stackcount::ShowSaved(saved, &FinitePools::Lend, [&shown](Item* item) { shown.push_back(item); });
        EXPECT_EQ(shown.size(), c.shown) << c.name;
        // Uses the number really shown, not the number planned, or items the pools failed to lend
        // would be lost.
        const int beyond = stackcount::BeyondShown(saved, shown.size());
        EXPECT_EQ(beyond, c.beyond) << c.name;
        EXPECT_EQ(stackcount::Total(shown.size(), beyond), std::max(c.saved, 0)) << c.name;
    }
    // The pools of the last case are gone by now, so the pointer must not outlive them.
    FinitePools::current = nullptr;
}

}  // namespace
