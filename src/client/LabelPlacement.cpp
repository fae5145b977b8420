/*
 * Finds a shift for each label so that it clears the obstacles and the labels placed before it. A
 * frame runs in order: Begin, then AddObstacle and Add, then Place once, then the results are read
 * by slot. Place is greedy: each label, once settled, joins the obstacles and is not moved again,
 * so a second Place without Begin would make labels collide with their own spots.
 */
#include "client/LabelPlacement.h"

#include <algorithm>
#include <cfloat>

namespace client {

namespace {

constexpr float gapAt720 = 3;   // pixels between a moved label and what it stepped away from

engine::ScreenRect Grown(const engine::ScreenRect& rect, float by) {
    return {rect.min - glm::vec2(by), rect.size + glm::vec2(2 * by)};
}

bool Inside(const engine::ScreenRect& rect, glm::vec2 screen) {
    return rect.min.x >= 0 && rect.min.y >= 0 && rect.max().x <= screen.x && rect.max().y <= screen.y;
}

}  // namespace

bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

void LabelPlacement::Begin(glm::vec2 size) {
    screen = size;
    obstacles.clear();
    labels.clear();
}

void LabelPlacement::AddObstacle(const engine::ScreenRect& rect) {
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    // On a 1280x720 screen the limit is 184320 square pixels, so a 640x360 panel is left out and
    // labels do not try to flee it. The screen size must already be set by Begin.
    if (rect.size.x * rect.size.y >= panelShare * screen.x * screen.y) return;
    obstacles.push_back(rect);
}

size_t LabelPlacement::Add(const engine::ScreenRect& rect, LabelRank rank) {
    labels.push_back({rect, rank, labels.size()});
    return labels.size() - 1;
}

engine::ScreenRect LabelPlacement::Placed(size_t slot) const {
    if (slot >= labels.size()) return {};
    return {labels[slot].rect.min + labels[slot].shift, labels[slot].rect.size};
}

bool LabelPlacement::Free(const engine::ScreenRect& rect) const {
    return std::none_of(near.begin(), near.end(), [&](const engine::ScreenRect& other) { return Overlap(rect, other); });
}

void LabelPlacement::Place() {
    byRank.clear();
    for (size_t i = 0; i < labels.size(); ++i) byRank.push_back(i);
    std::sort(byRank.begin(), byRank.end(), [this](size_t a, size_t b) {
        // Equal ranks fall back to the order of adding, so the result is the same for the same
        // input.
        return labels[a].rank != labels[b].rank ? labels[a].rank < labels[b].rank : a < b;
    });
    // At a height of 720 the reach is 100.8 pixels and the gap 3; both grow with the screen.
    const float reach = reachOfScreen * screen.y, gap = gapAt720 * screen.y / 720;
    for (size_t index : byRank) {
        Label& label = labels[index];
        const engine::ScreenRect& rect = label.rect;
        label.shift = glm::vec2(0);
        near.clear();
        // No shift is longer than reach, so an obstacle outside this zone cannot be hit and need
        // not be tested.
        engine::ScreenRect zone = Grown(rect, reach);
        for (const engine::ScreenRect& other : obstacles)
            if (Overlap(zone, other)) near.push_back(other);
        if (!Free(rect)) {
            // Where the label would sit just clear of one of its neighbours, along each axis; the
            // nearest of their combinations that meets nothing wins.
            xs.assign(1, 0);
            ys.assign(1, 0);
            for (const engine::ScreenRect& other : near) {
                // For a label spanning x 100 to 140 and an obstacle spanning 130 to 200, with a
                // gap of 3, the steps are -13 to the left and 103 to the right.
                xs.push_back(other.min.x - rect.max().x - gap);
                xs.push_back(other.max().x - rect.min.x + gap);
                ys.push_back(other.min.y - rect.max().y - gap);
                ys.push_back(other.max().y - rect.min.y + gap);
            }
            const bool onScreen = Inside(rect, screen);
            float best = FLT_MAX;
            for (float dx : xs)
                for (float dy : ys) {
                    // Sideways steps cost a little more: a label reads best straight above or below its thing.
                    float cost = glm::length(glm::vec2(dx * 1.25f, dy));
                    // The reach limits the true distance, not the weighted cost; on equal cost the
                    // earlier candidate stays.
                    if (cost >= best || glm::length(glm::vec2(dx, dy)) > reach) continue;
                    engine::ScreenRect moved{rect.min + glm::vec2(dx, dy), rect.size};
                    // A label already partly off screen may stay so, but one fully visible is not
                    // pushed over the edge.
                    if (onScreen && !Inside(moved, screen)) continue;
                    if (!Free(moved)) continue;
                    best = cost;
                    label.shift = {dx, dy};
                }
        }
        // Added even when no free spot was found, so later labels avoid where this one really is.
        obstacles.push_back(Placed(index));
    }
}

}  // namespace client
