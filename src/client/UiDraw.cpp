/*
 * Turns rectangles, colours and strings into ImGui draw list calls, in pixels with y growing
 * downwards. Whole shapes go through FillShape. Partial ones go through FillShapeFromEdge, which
 * shortens a box or clips the shape, or FillShapeRadial, which cuts a pie into convex fans whose
 * rims come from OutlineAngles and Boundary. DrawText and TextExtent share LayOutText, so a
 * measured block lies where the letters are drawn. Between calls only thread-local scratch vectors
 * survive, and they are emptied before reuse.
 */
#include "client/UiDraw.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <imgui.h>

#include "client/UiLayer.h"

namespace client {

namespace {

constexpr float degrees = std::numbers::pi_v<float> / 180;
constexpr float ellipseStepDegrees = 4;
constexpr float ringThickness = 0.3f;   // of the radius

ImVec2 Im(glm::vec2 point) { return {point.x, point.y}; }

// Because y grows downwards, a growing angle turns clockwise on screen: 0 gives (1, 0), right, and
// 90 gives (0, 1), down.
glm::vec2 Direction(float angleDegrees) { return {std::cos(angleDegrees * degrees), std::sin(angleDegrees * degrees)}; }

// Where a ray from the centre at this angle leaves the shape.
glm::vec2 Boundary(UiShape shape, const engine::ScreenRect& rect, float angleDegrees) {
    glm::vec2 half = rect.size * 0.5f, d = Direction(angleDegrees);
    // Scaling the unit direction by the half sizes lands on the ellipse: a 200 by 100 one at 45
    // degrees gives the offset (70.7, 35.4).
    if (shape != UiShape::Box) return rect.center() + d * half;
    // For a box, these are the distances along the direction to the upright and the level sides,
    // and the nearer one is where it leaves. A direction almost parallel to a side gets a huge
    // distance instead of a division by zero, so the other side wins.
    float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
    float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
    return rect.center() + d * std::min(tx, ty);
}

// The angles between from and to (from < to) where the outline bends: a box's corners, or even
// steps round an ellipse.
void OutlineAngles(UiShape shape, const engine::ScreenRect& rect, float from, float to, std::vector<float>& out) {
    out.push_back(from);
    if (shape == UiShape::Box) {
        glm::vec2 half = rect.size * 0.5f;
        // The angle of the lower right corner; the other three mirror it. A 200 by 100 box gives
        // about 26.6, 153.4, 206.6 and 333.4.
        float corner = std::atan2(half.y, half.x) / degrees;
        const std::array<float, 4> corners{corner, 180 - corner, 180 + corner, 360 - corner};
        // Starts at the whole turn at or below from, so negative angles and ranges across 360 find
        // their corners too. For that box, -90 to 90 starts at turn -360, which yields -26.6, and
        // turn 0 then yields 26.6.
        for (float turn = std::floor(from / 360) * 360; turn < to; turn += 360)
            for (float c : corners)
                if (turn + c > from && turn + c < to) out.push_back(turn + c);
        std::sort(out.begin(), out.end());
    } else {
        // Begins one step in and stops short of to, so neither end is added twice: 0 to 180 gives
        // 4, 8 ... 176 between its ends.
        for (float angle = from + ellipseStepDegrees; angle < to; angle += ellipseStepDegrees) out.push_back(angle);
    }
    out.push_back(to);
}

// One convex piece of a pie slice (at most half a turn), clockwise on screen as the list wants.
void FillSlice(ImDrawList& list, UiShape shape, const engine::ScreenRect& rect, unsigned color, float from, float to) {
    // Kept between calls so their storage is reused; each thread has its own pair.
    static thread_local std::vector<float> angles;
    static thread_local std::vector<ImVec2> points;
    angles.clear();
    points.clear();
    OutlineAngles(shape, rect, from, to, angles);
    // The fan starts at the centre. Past half a turn the outline would bend inwards there, and
    // AddConvexPolyFilled needs a convex one.
    points.push_back(Im(rect.center()));
    for (float angle : angles) points.push_back(Im(Boundary(shape, rect, angle)));
    list.AddConvexPolyFilled(points.data(), int(points.size()), color);
}

void FillEllipse(ImDrawList& list, const engine::ScreenRect& rect, unsigned color) {
    glm::vec2 half = rect.size * 0.5f;
    // Half sizes within half a pixel of each other count as a circle, which ImGui draws directly.
    if (std::abs(half.x - half.y) < 0.5f) {
        list.AddCircleFilled(Im(rect.center()), half.x, color);
        return;
    }
    // A full turn is not one convex fan, so it is drawn as two halves that overlap by a degree to
    // cover the joint.
    FillSlice(list, UiShape::Ellipse, rect, color, 0, 180);
    FillSlice(list, UiShape::Ellipse, rect, color, 179, 360);
}

void StrokeRing(ImDrawList& list, const engine::ScreenRect& rect, unsigned color, float from, float to) {
    // The stroke is centred on its path, so the path runs half a thickness inside the rectangle.
    // At 100 pixels across, the radius is 50, the thickness 15 and the path radius 42.5, which
    // covers 35 to 50.
    float radius = std::min(rect.size.x, rect.size.y) * 0.5f, thickness = radius * ringThickness;
    list.PathArcTo(Im(rect.center()), radius - thickness * 0.5f, from * degrees, to * degrees);
    list.PathStroke(color, 0, thickness);
}

// The weights add up to 1, so white gives 1, and green counts most. DrawText compares the result
// with a threshold to decide on an outline.
float Luminance(glm::vec4 color) { return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b; }

}  // namespace

unsigned PackColor(glm::vec4 color, float alpha) {
    // The factor touches only the alpha channel. Clamping comes before packing because a channel
    // above 255 would spill into its neighbour's bits. An alpha of 1 with factor 0.5 packs as 128.
    glm::vec4 c = glm::clamp(color * glm::vec4(1, 1, 1, alpha), glm::vec4(0), glm::vec4(1));
    return IM_COL32(int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255)),
                    int(std::lround(c.a * 255)));
}

// A part may match anywhere in the name, in any letter case, and the first table entry that
// matches wins: "CircleRing" is a Ring because "ring" stands before "circle". A name without a
// match, or an empty one, is a Box.
UiShape ShapeForSprite(std::string_view sprite) {
    struct Entry {
        std::string_view part;
        UiShape shape;
    };
    static constexpr std::array<Entry, 5> table{{
        {"ring", UiShape::Ring}, {"circle", UiShape::Ellipse}, {"round", UiShape::Ellipse},
        {"dot", UiShape::Ellipse}, {"knob", UiShape::Ellipse},
    }};
    std::string lower(sprite);
    // The character goes in as unsigned because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const Entry& entry : table)
        if (lower.find(entry.part) != std::string::npos) return entry.shape;
    return UiShape::Box;
}

float PanelRounding(const engine::ScreenRect& rect, float pixelScale, glm::vec2 screen) {
    if (rect.size.x >= screen.x * 0.95f && rect.size.y >= screen.y * 0.95f) return 0;
    // The radius is 24 scaled pixels but at most half the shorter side, where the ends become half
    // circles. At scale 1 a 200 by 100 panel gets 24 and a 200 by 30 one gets 15.
    return std::max(0.0f, std::min(std::min(rect.size.x, rect.size.y) * 0.5f, 24 * pixelScale));
}

// Only boxes use rounding. An empty or negative rectangle draws nothing.
void FillShape(ImDrawList& list, UiShape shape, const engine::ScreenRect& rect, unsigned color, float rounding) {
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    switch (shape) {
        case UiShape::Box: list.AddRectFilled(Im(rect.min), Im(rect.max()), color, rounding); break;
        case UiShape::Ellipse: FillEllipse(list, rect, color); break;
        case UiShape::Ring: StrokeRing(list, rect, color, 0, 360); break;
    }
}

// Call it before drawing the shape itself, which must cover the shadow. Faint shapes get none, as
// it would show through them, and neither do those under 16 pixels on their shorter side.
void DropShadow(ImDrawList& list, UiShape shape, const engine::ScreenRect& rect, float alpha, float rounding,
                float pixelScale) {
    if (alpha < 0.6f || std::min(rect.size.x, rect.size.y) < 16) return;
    engine::ScreenRect below = rect;
    // Moving min while keeping the size shifts the whole shape down, by at least 2 pixels on small
    // screens.
    below.min.y += std::max(2.0f, 6 * pixelScale);
    FillShape(list, shape, below, PackColor({0.05f, 0.04f, 0.1f, 0.25f}, alpha), rounding);
}

void DrawPointerArrow(ImDrawList& list, glm::vec2 tip, float angleDegrees, float length, float alpha) {
    constexpr glm::vec4 fill{0.99f, 0.72f, 0.18f, 1}, edge{0.45f, 0.2f, 0.05f, 1};
    glm::vec2 along = Direction(angleDegrees), across{-along.y, along.x};
    // Places a point in arrow lengths: back from the tip, then sideways. At length 100 the head is
    // 50 long and 84 wide, and the shaft is 36 wide.
    auto at = [&](float back, float side) { return Im(tip - along * (back * length) + across * (side * length)); };
    const ImVec2 outline[7] = {at(0, 0), at(0.5f, 0.42f), at(0.5f, 0.18f), at(1, 0.18f),
                               at(1, -0.18f), at(0.5f, -0.18f), at(0.5f, -0.42f)};
    float border = std::max(2.0f, length * 0.06f);
    // The seven-point outline is concave where head meets shaft, so it is filled as a triangle and
    // a quad. The border comes last, over the edges of both.
    list.AddTriangleFilled(at(0, 0), at(0.5f, 0.42f), at(0.5f, -0.42f), PackColor(fill, alpha));
    list.AddQuadFilled(at(0.5f, 0.18f), at(1, 0.18f), at(1, -0.18f), at(0.5f, -0.18f), PackColor(fill, alpha));
    list.AddPolyline(outline, 7, PackColor(edge, alpha), ImDrawFlags_Closed, border);
}

void FillShapeFromEdge(ImDrawList& list, UiShape shape, const engine::ScreenRect& rect, unsigned color, float rounding,
                       FillEdge edge, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    glm::vec2 low = rect.min, high = rect.max();
    // Moves the side opposite the starting edge. A bar from x 10 to 210, filled 0.25 from the
    // right, keeps 160 to 210.
    switch (edge) {
        case FillEdge::Left: high.x = low.x + rect.size.x * amount; break;
        case FillEdge::Right: low.x = high.x - rect.size.x * amount; break;
        case FillEdge::Bottom: low.y = high.y - rect.size.y * amount; break;
        case FillEdge::Top: high.y = low.y + rect.size.y * amount; break;
    }
    // A box filled past its own thickness is a shorter rounded box; below that, the whole shape
    // drawn through a window onto the filled part keeps the rounded start.
    glm::vec2 filled = high - low;
    bool alongX = edge == FillEdge::Left || edge == FillEdge::Right;
    // With rounding 10, a bar 200 wide at 0.5 is drawn as a box 100 wide, but at 0.05 its 10
    // pixels are less than the 20 both round ends need, so it is clipped. Ellipses and rings are
    // clipped at any amount.
    if (shape == UiShape::Box && (alongX ? filled.x : filled.y) >= 2 * rounding) {
        list.AddRectFilled(Im(low), Im(high), color, rounding);
        return;
    }
    // Passing true intersects with the clip already set, so the shape cannot escape an outer one.
    // The push needs its pop.
    list.PushClipRect(Im(low), Im(high), true);
    FillShape(list, shape, rect, color, rounding);
    list.PopClipRect();
}

void FillShapeRadial(ImDrawList& list, UiShape shape, const engine::ScreenRect& rect, unsigned color,
                     float startDegrees, float sweepDegrees) {
    sweepDegrees = std::clamp(sweepDegrees, -360.0f, 360.0f);
    if (std::abs(sweepDegrees) < 0.01f || rect.size.x <= 0 || rect.size.y <= 0) return;
    // The slice helpers need from below to, so a counter-clockwise sweep is turned into the same
    // range read upwards: start 270 with sweep -90 covers 180 to 270.
    float from = std::min(startDegrees, startDegrees + sweepDegrees);
    float to = std::max(startDegrees, startDegrees + sweepDegrees);
    if (shape == UiShape::Ring) {
        StrokeRing(list, rect, color, from, to);
        return;
    }
    // Convex pieces of at most half a turn; the second starts a hair early so no seam shows.
    float split = std::min(to, from + 180);
    FillSlice(list, shape, rect, color, from, split);
    if (split < to) FillSlice(list, shape, rect, color, split - 1, to);
}

namespace {

// The pointers look into the caller's text, so a line is valid only while that text lives.
struct TextLine {
    const char* begin;
    const char* end;
    float width;
};

// How text sits in its rectangle: its lines (widths at the asked size), the size it is drawn at
// after shrinking to fit, and the block it fills.
struct TextBlock {
    float size = 0, shrink = 1, widest = 0, height = 0;
    float top = 0;
};

// Measures the lines at the asked size first, then finds one shrink factor for the whole block,
// then places its top.
TextBlock LayOutText(ImFont& font, std::string_view text, const engine::ScreenRect& rect, const TextStyle& style,
                     std::vector<TextLine>& lines) {
    lines.clear();
    TextBlock block;
    // Reaching text.size() itself keeps an empty last line: "A\n" gives two lines. When no newline
    // is left, stop is the text's end and the next start lies past it, which ends the loop.
    for (size_t start = 0; start <= text.size();) {
        size_t stop = std::min(text.find('\n', start), text.size());
        const char* begin = text.data() + start;
        const char* end = text.data() + stop;
        float width = font.CalcTextSizeA(style.pixels, FLT_MAX, 0, begin, end).x;
        lines.push_back({begin, end, width});
        block.widest = std::max(block.widest, width);
        start = stop + 1;
    }
    block.size = style.pixels;
    block.height = block.size * float(lines.size());
    // Width must fit exactly, while height may spill by a fifth; the stronger shrink wins. Two
    // lines at size 30, 300 wide, in a 200 by 40 rectangle need 0.67 for width and 0.8 for height,
    // so they are drawn at size 20.
    if (rect.size.x > 0 && block.widest > rect.size.x) block.shrink = std::min(block.shrink, rect.size.x / block.widest);
    if (rect.size.y > 0 && block.height > rect.size.y * 1.2f)
        block.shrink = std::min(block.shrink, rect.size.y * 1.2f / block.height);
    block.size *= block.shrink;
    block.height *= block.shrink;
    block.widest *= block.shrink;
    // The alignment's value counts row by row, three columns each: 5 is row 1, column 2, so middle
    // right. LineLeft depends on the same order.
    int row = int(style.alignment) / 3;   // top/middle/bottom
    block.top = row == 0 ? rect.min.y : row == 1 ? rect.center().y - block.height * 0.5f : rect.max().y - block.height;
    return block;
}

// Expects the width as drawn, after shrinking.
float LineLeft(const engine::ScreenRect& rect, const TextStyle& style, float width) {
    int column = int(style.alignment) % 3;   // left/centre/right
    return column == 0 ? rect.min.x : column == 1 ? rect.center().x - width * 0.5f : rect.max().x - width;
}

}  // namespace

std::optional<engine::ScreenRect> TextExtent(const UiFonts& fonts, std::string_view text, const engine::ScreenRect& rect,
                                             const TextStyle& style) {
    if (text.empty() || style.pixels < 1) return std::nullopt;
    ImFont* font = fonts.Pick(style.pixels, style.bold);
    if (!font) return std::nullopt;
    static thread_local std::vector<TextLine> lines;
    TextBlock block = LayOutText(*font, text, rect, style, lines);
    if (block.size < 3) return std::nullopt;
    // Encloses the widest line and the full stack of rows; the outline's extra pixels are not
    // counted.
    return engine::ScreenRect{{LineLeft(rect, style, block.widest), block.top}, {block.widest, block.height}};
}

void DrawText(ImDrawList& list, const UiFonts& fonts, std::string_view text, const engine::ScreenRect& rect,
              const TextStyle& style, float alpha) {
    if (text.empty() || style.pixels < 1 || alpha <= 0 || style.color.a <= 0) return;
    ImFont* font = fonts.Pick(style.pixels, style.bold);
    if (!font) return;
    static thread_local std::vector<TextLine> lines;
    TextBlock block = LayOutText(*font, text, rect, style, lines);
    const float size = block.size;
    if (size < 3) return;   // nothing anyone could read

    float y = block.top;
    bool outlined = Luminance(style.color) > 0.55f;
    // The outline grows with the letters but never drops below a pixel: bold text at size 40 gets
    // 2.4, regular 1.6.
    float outline = std::max(1.0f, size * (style.bold ? 0.06f : 0.04f));
    unsigned ink = PackColor(style.color, alpha);
    unsigned edge = PackColor({0.12f, 0.1f, 0.16f, style.color.a * 0.85f}, alpha);
    for (const TextLine& line : lines) {
        // Line widths were measured before shrinking, so they are scaled here, and each line is
        // aligned by its own width.
        float x = LineLeft(rect, style, line.width * block.shrink);
        // Whole pixels keep the glyphs crisp. Only the copy is rounded, so the error does not
        // build up from line to line.
        ImVec2 at{std::round(x), std::round(y)};
        if (outlined) {
            static constexpr std::array<glm::vec2, 8> around{{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
            // Eight shifted copies in the dark colour form the outline, so the ink has to be drawn
            // after them.
            for (glm::vec2 offset : around)
                list.AddText(font, size, {at.x + offset.x * outline, at.y + offset.y * outline}, edge, line.begin, line.end);
            list.AddText(font, size, {at.x, at.y + outline * 1.8f}, edge, line.begin, line.end);   // a touch of depth
        }
        list.AddText(font, size, at, ink, line.begin, line.end);
        // One size per line matches the block height LayOutText used.
        y += size;
    }
}

}  // namespace client
