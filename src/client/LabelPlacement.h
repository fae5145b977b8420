// LabelPlacement: where the world's labels go so that none hides under the HUD or under another label.
// Each label keeps its spot when that is free; otherwise it moves the shortest way to a free one (just
// clear of what it met), labels of a higher rank first, so an order's bubble keeps its place over a
// customer's head and the pile's "×N" beside it steps aside. A label with no free spot within reach
// stays where it was: that is one under an open panel, which hides it anyway.
//
//     LabelPlacement placement;
//     placement.Begin(screen);
//     placement.AddObstacle(mapButton);          // the HUD's rectangles
//     size_t slot = placement.Add(bubble, LabelRank::Order);
//     placement.Place();
//     paint(bubble, placement.Shift(slot));
#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/ScreenRect.h"

namespace client {

// Who keeps its place when two labels meet: the lower value.
enum class LabelRank { Price = 0, Order = 1, Tag = 2, Count = 3 };

class LabelPlacement {
public:
    void Begin(glm::vec2 screen);
    void AddObstacle(const engine::ScreenRect& rect);
    size_t Add(const engine::ScreenRect& rect, LabelRank rank);
    void Place();
    glm::vec2 Shift(size_t slot) const { return slot < labels.size() ? labels[slot].shift : glm::vec2(0); }
    engine::ScreenRect Placed(size_t slot) const;
    size_t size() const { return labels.size(); }

    // How far a label may move, as a share of the screen's height.
    static constexpr float reachOfScreen = 0.14f;
    // Obstacles at least this share of the screen's area are panels or dimmers, not the HUD's bars.
    static constexpr float panelShare = 0.2f;

private:
    struct Label {
        engine::ScreenRect rect;
        LabelRank rank;
        size_t order;
        glm::vec2 shift{0};
    };
    bool Free(const engine::ScreenRect& rect) const;

    glm::vec2 screen{0};
    std::vector<engine::ScreenRect> obstacles;   // the HUD's, then each label as it is placed
    std::vector<Label> labels;
    std::vector<size_t> byRank;
    std::vector<engine::ScreenRect> near;        // the obstacles within reach of the label being placed
    std::vector<float> xs, ys;
};

bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b);

}  // namespace client
