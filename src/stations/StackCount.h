// StackCount: a station's exact count of goods when it shows only some of them as objects. The
// bottom items of a stack are pooled objects up to the station's limit; the rest are a plain count
// above them, so a saved 2,000 costs what the limit costs. Takers always take the top object, and
// one from the count takes its place.
#pragma once
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

namespace stackcount {

// The whole count, saturated at what a save can hold.
constexpr int Total(size_t shown, int beyond) {
    return int(std::min<int64_t>(int64_t(shown) + int64_t(std::max(beyond, 0)), INT_MAX));
}

// A stack at the largest savable count refuses more; the carrier keeps what it holds.
constexpr bool HasRoom(size_t shown, int beyond) { return int64_t(shown) + int64_t(std::max(beyond, 0)) < INT_MAX; }

struct Split {
    int shown;
    int beyond;
};

// A saved count (outside input: negative reads as none) as the objects to show and the rest.
constexpr Split SplitSaved(int saved, int shownLimit) {
    const int whole = std::max(saved, 0);
    const int shown = std::min(whole, std::max(shownLimit, 0));
    return {shown, whole - shown};
}

// A taker took the top object away: one counted item, lent by the level's pools through `get`, is
// shown in its place by `show`. Nothing happens when nothing is counted or the pools lend nothing.
template <class Pools, class T, class Show> void RefillTop(int& beyond, T* (Pools::*get)(), Show show) {
    if (beyond <= 0) return;
    Pools* pools = Pools::Instance();
    T* item = pools ? (pools->*get)() : nullptr;
    if (!item) return;
    --beyond;
    show(item);
}

// A saved count comes back: up to `saved.shown` objects, lent by the level's pools through `get`,
// are shown by `show`; it stops where the pools lend nothing.
template <class Pools, class T, class Show> void ShowSaved(const Split& saved, T* (Pools::*get)(), Show show) {
    Pools* pools = Pools::Instance();
    for (int i = 0; pools && i < saved.shown; ++i) {
        T* item = (pools->*get)();
        if (!item) return;
        show(item);
    }
}

// What of a saved count stays counted once `shownNow` objects show, the ones the pools could not lend
// among them.
constexpr int BeyondShown(const Split& saved, size_t shownNow) { return saved.shown + saved.beyond - int(shownNow); }

}  // namespace stackcount
