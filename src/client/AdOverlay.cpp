/*
 * Draws the running advertisement and decides what a press does while it shows. All state lives in
 * the local ad service: Paint reads a snapshot of it and TakePress may tell it to close early.
 * Both get their rectangles from LayoutFor, so the control answers where it is drawn as long as
 * they are given the same screen size.
 */
#include "client/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <imgui.h>

#include "client/UiDraw.h"
#include "platform/services/LocalAdMediation.h"
#include "platform/services/Services.h"
#include "platform/services/ServicesSystem.h"

namespace client {

namespace {

constexpr glm::vec4 backdrop{0.05f, 0.06f, 0.1f, 0.97f};
constexpr glm::vec4 cardColor{0.17f, 0.2f, 0.3f, 1};
constexpr glm::vec4 barTrack{0.09f, 0.1f, 0.16f, 1};
constexpr glm::vec4 barFill{1.0f, 0.78f, 0.2f, 1};
constexpr glm::vec4 closeColor{0.95f, 0.95f, 0.97f, 0.9f};
constexpr glm::vec4 muted{0.7f, 0.74f, 0.85f, 1};

engine::ScreenRect Rect(glm::vec2 min, glm::vec2 size) { return {min, size}; }

void PaintCloseControl(ImDrawList& list, const engine::ScreenRect& button) {
    glm::vec2 center = button.center();
    float radius = button.size.x * 0.5f;
    list.AddCircleFilled({center.x, center.y}, radius, PackColor({0, 0, 0, 0.45f}));
    // The outline sits one pixel inside the disc's edge and, like the cross, has a minimum
    // thickness so that it stays visible on small screens.
    list.AddCircle({center.x, center.y}, radius - 1, PackColor(closeColor), 0, std::max(1.5f, radius * 0.08f));
    float arm = radius * 0.38f, thickness = std::max(2.0f, radius * 0.14f);
    list.AddLine({center.x - arm, center.y - arm}, {center.x + arm, center.y + arm}, PackColor(closeColor), thickness);
    list.AddLine({center.x - arm, center.y + arm}, {center.x + arm, center.y - arm}, PackColor(closeColor), thickness);
}

}  // namespace

AdOverlay::Layout AdOverlay::LayoutFor(glm::vec2 screen) {
    float shortSide = std::min(screen.x, screen.y);
    // The short side drives the sizes so the card fits both orientations. At 1280 by 720 the width
    // is min(1100.8, 792) = 792; at 720 by 1280 it is min(619.2, 792) = 619.2. The height is 432
    // in both.
    glm::vec2 cardSize{std::min(screen.x * 0.86f, shortSide * 1.1f), shortSide * 0.6f};
    Layout layout;
    layout.card = Rect((screen - cardSize) * 0.5f, cardSize);
    // Below a short side of 550 the control stops shrinking and stays 44 wide.
    float close = std::max(44.0f, shortSide * 0.08f), margin = close * 0.4f;
    layout.closeButton = Rect({screen.x - margin - close, margin}, {close, close});
    glm::vec2 barSize{cardSize.x * 0.8f, std::max(10.0f, cardSize.y * 0.06f)};
    layout.bar = Rect({layout.card.center().x - barSize.x * 0.5f, layout.card.max().y - cardSize.y * 0.18f}, barSize);
    return layout;
}

bool AdOverlay::Showing() { return engine::Services::Local().ads().IsShowing(); }

bool AdOverlay::TakePress(glm::vec2 point, glm::vec2 screen) {
    engine::LocalAdMediation& ads = engine::Services::Local().ads();
    if (!ads.IsShowing()) return false;
    engine::ScreenRect close = LayoutFor(screen).closeButton;
    // A finger is coarse: the control answers a little outside its drawn circle too.
    glm::vec2 grown = close.size * 0.25f;
    // A rectangle is a corner and a size, so growing it by a quarter on each side moves the corner
    // once and widens the size twice: 57.6 becomes 86.4.
    engine::ScreenRect target{close.min - grown, close.size + grown * 2.0f};
    if (target.Contains(point)) ads.CloseEarly();
    // Presses that miss the control are swallowed as well, which keeps them from the game's
    // interface underneath.
    return true;
}

void AdOverlay::Paint(ImDrawList& list, const UiFonts& fonts, glm::vec2 screen) {
    std::optional<engine::AdDisplay> display = engine::Services::Local().ads().Display();
    if (!display) return;
    Layout layout = LayoutFor(screen);
    // Text sizes and roundings below are given for a short side of 720 and scaled from there.
    float scale = std::min(screen.x, screen.y) / 720;
    // Later shapes cover earlier ones, so the full-screen backdrop has to come first.
    FillShape(list, UiShape::Box, Rect({0, 0}, screen), PackColor(backdrop), 0);
    float rounding = 28 * scale;
    DropShadow(list, UiShape::Box, layout.card, 1, rounding, scale);
    FillShape(list, UiShape::Box, layout.card, PackColor(cardColor), rounding);

    const engine::ScreenRect& card = layout.card;
    engine::ScreenRect title = Rect(card.min + glm::vec2(0, card.size.y * 0.14f), {card.size.x, card.size.y * 0.26f});
    DrawText(list, fonts, "Advertisement", title, {72 * scale, glm::vec4(1), true}, 1);
    engine::ScreenRect placement = Rect({card.min.x, title.max().y}, {card.size.x, card.size.y * 0.14f});
    DrawText(list, fonts, display->placement, placement, {30 * scale, muted, false}, 1);

    char left[48];
    // Rounding up shows 5 for 4.2 seconds left, and 0 only once no time remains.
    std::snprintf(left, sizeof left, "Reward in %d s", int(std::ceil(display->secondsLeft)));
    engine::ScreenRect countdown = Rect({card.min.x, layout.bar.min.y - card.size.y * 0.2f}, {card.size.x, card.size.y * 0.16f});
    DrawText(list, fonts, left, countdown, {40 * scale, glm::vec4(1), true}, 1);
    // With 2.5 of 10 seconds left the bar is 0.75 full. A duration of zero would divide by zero,
    // so it counts as fully watched.
    float watched = display->duration > 0 ? float(1 - display->secondsLeft / display->duration) : 1.0f;
    float barRounding = layout.bar.size.y * 0.5f;
    FillShape(list, UiShape::Box, layout.bar, PackColor(barTrack), barRounding);
    FillShapeFromEdge(list, UiShape::Box, layout.bar, PackColor(barFill), barRounding, FillEdge::Left, watched);
    PaintCloseControl(list, layout.closeButton);
}

}  // namespace client
