/*
 * Draws the widgets of world-space canvases as labels (price rings, order bubbles, word pills,
 * rising money, floor marks), choosing the look from what each canvas holds. AddHudObstacles tells
 * the LabelPlacement which parts of the screen the HUD covers. Measure then groups the widgets by
 * canvas, sorts the groups far to near and books a slot for each label that may be moved, and
 * Paint reads the shifts back and draws in that order. Both passes size labels with the same
 * helpers, so the room booked matches what is drawn. The ages of rising labels are carried from
 * one Paint to the next.
 */
#include "client/WorldLabels.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

#include <imgui.h>

#include "client/Icons.h"
#include "client/RichText.h"
#include "client/UiDraw.h"
#include "client/UiLayer.h"
#include "client/WidgetPainter.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace client {

namespace {

constexpr glm::vec4 night{0.12f, 0.1f, 0.16f, 1};
constexpr glm::vec4 paidGold{1.0f, 0.8f, 0.2f, 1};
constexpr glm::vec4 buyableGreen{0.35f, 0.85f, 0.4f, 1};
constexpr glm::vec4 bubbleWhite{1, 1, 1, 1};
constexpr glm::vec4 bubbleInk{0.2f, 0.14f, 0.1f, 1};
constexpr float pillAlpha = 0.72f;
constexpr float ringThickness = 0.3f;        // of the radius, as UiDraw strokes rings
constexpr float smallestRing = 56;           // pixels across: a price needs this much room
constexpr float leaderAfter = 0.3f;          // of a ring's width: moved further, it keeps a line to its pad
constexpr float orderReference = 64;         // reference pixels of an order's icon and count
constexpr float smallestOrder = 20;          // pixels: a customer's order reads from across the room
constexpr float risingSpeed = 70;            // pixels per second
constexpr float risingFade = 0.55f;          // seconds before it starts to fade
constexpr float risingLife = 0.8f;           // the game hides the label by then
constexpr float risingLift = 1.4f;           // text lines it starts above its spot, clear of a pile's "×N"
constexpr std::string_view risingLabelNames[] = {"MoneyText", "PaidText"};   // the character's, a money area's

// Decided by the name of the canvas's object alone, so renaming that object in the scene turns its
// rising number into a still pill.
bool Rises(const engine::Canvas& canvas) {
    const std::string& name = canvas.gameObject()->name;
    return std::find(std::begin(risingLabelNames), std::end(risingLabelNames), name) != std::end(risingLabelNames);
}

ImVec2 Im(glm::vec2 point) { return {point.x, point.y}; }

bool IsRadial(const engine::UIWidget& widget) {
    return widget.image && widget.image->fillMethod == engine::FillMethod::Radial;
}

// Empty when the widget has no text. A result that is not empty also proves widget.text is set,
// which callers rely on when they go on to read its font size and colour.
std::string_view TextOf(const engine::UIWidget& widget) {
    return widget.text ? WithoutTags(widget.text->text) : std::string_view();
}

float Readable(float pixels) { return std::clamp(pixels, WorldLabels::smallestText, WorldLabels::largestText); }

// Rec. 709 weights, which add up to 1: black gives 0, white 1, and green counts most. Alpha plays
// no part.
float Luminance(glm::vec4 color) { return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b; }

engine::ScreenRect Around(glm::vec2 center, glm::vec2 size) { return {center - size * 0.5f, size}; }

engine::ScreenRect Union(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    glm::vec2 low = glm::min(a.min, b.min), high = glm::max(a.max(), b.max());
    return {low, high - low};
}

// Used for measuring and for painting, so a pill fills the room booked for it. At 20 pixels it is
// 28 high and 18 wider than its word.
engine::ScreenRect PillRect(const UiFonts& fonts, std::string_view text, glm::vec2 center, float pixels) {
    return Around(center, {fonts.BoldWidth(text, pixels) + pixels * 0.9f, pixels * 1.4f});
}

// A word on a pill: light words on a dark pill, coloured words white on a pill of their colour.
void PaintPill(ImDrawList& list, const UiFonts& fonts, std::string_view text, glm::vec2 center, float pixels,
               glm::vec4 color, float alpha) {
    engine::ScreenRect pill = PillRect(fonts, text, center, pixels);
    // Pure red has a luminance of 0.21, so the pill turns red and the word white; (1, 0.8, 0.2)
    // comes to 0.80 and stays gold on the dark pill.
    bool light = Luminance(color) > 0.55f;
    glm::vec4 fill = light ? glm::vec4(glm::vec3(night), pillAlpha) : glm::vec4(glm::vec3(color), 0.95f);
    FillShape(list, UiShape::Box, pill, PackColor(fill, alpha), pill.size.y * 0.5f);
    TextStyle style{pixels, light ? color : glm::vec4(1), true, engine::TextAlignment::Center};
    DrawText(list, fonts, text, pill, style, alpha);
}

const engine::UIWidget* FirstText(std::span<const engine::UIWidget> group) {
    for (const engine::UIWidget& widget : group)
        if (!TextOf(widget).empty()) return &widget;
    return nullptr;
}

// Reads the flag from the Animator on the parent of the canvas's object. With no parent or no
// Animator the answer is false, and the ring is drawn in its grey look.
bool Buyable(const engine::Canvas& canvas) {
    static const std::string parameter = "isBuyable";
    const engine::SceneObject* owner = canvas.gameObject()->parentObject();
    const engine::Animator* animator = owner ? owner->GetComponent<engine::Animator>() : nullptr;
    return animator && animator->GetBool(parameter);
}

// Where a radial fill starts, by fill origin: bottom, right, top, left (screen angles, y down).
float RadialStart(const engine::Image& image) {
    // Angles grow clockwise because y points down, so 90 is the bottom and 270 the top. The clamp
    // below keeps an origin outside 0 to 3 within the table: 7 is read as 3, the left.
    constexpr float starts[4] = {90, 0, 270, 180};
    return starts[std::clamp(image.fillOrigin, 0, 3)];
}

// Takes the last radial image, the topmost one in back-to-front order. Null when there is none, so
// callers that dereference the result must first have had Ring from KindOf.
const engine::UIWidget* RadialOf(std::span<const engine::UIWidget> group) {
    const engine::UIWidget* ring = nullptr;
    for (const engine::UIWidget& widget : group)
        if (IsRadial(widget)) ring = &widget;
    return ring;
}

// Always a square, so the ring stays round whatever the widget's sides: a widget of 40 by 30 gets
// 56 by 56 round the same centre.
engine::ScreenRect RingOuter(const engine::UIWidget& ring) {
    float across = std::max({ring.screen.size.x, ring.screen.size.y, smallestRing});
    return Around(ring.screen.center(), glm::vec2(across));
}

// An order's bubble: where its body goes and how large its icon and count are.
struct BubbleLayout {
    // Both pointers lead into the span given to LayBubble, so a layout must not outlive those
    // widgets.
    const engine::UIWidget* count = nullptr;
    const engine::UIWidget* picture = nullptr;
    glm::vec2 anchor{0};
    float pixels = 0, textWidth = 0, gap = 0;
    engine::ScreenRect body;
};

// Gives nothing when the count, the picture or the main camera is missing, or when the canvas is
// not in front of the camera. Measure then books no slot and PaintBubble draws nothing.
std::optional<BubbleLayout> LayBubble(std::span<const engine::UIWidget> group, const UiFonts& fonts) {
    BubbleLayout bubble;
    bubble.count = FirstText(group);
    // The last picture wins: in back-to-front order that is the one lying over any panel behind
    // it.
    for (const engine::UIWidget& widget : group)
        if (widget.image && !IsRadial(widget)) bubble.picture = &widget;
    const engine::Camera* camera = engine::Camera::Main();
    if (!bubble.count || !bubble.picture || !camera) return std::nullopt;
    glm::vec3 anchor = camera->WorldToScreenPoint(bubble.count->canvas->gameObject()->transform()->position());
    if (anchor.z <= 0) return std::nullopt;
    bubble.anchor = glm::vec2(anchor);
    // A pixelScale of 0.5 asks for 32 pixels and one of 0.1 for 6.4; Readable limits that, and the
    // outer max keeps the result at 20 or more.
    bubble.pixels = std::max(smallestOrder, Readable(orderReference * bubble.count->pixelScale));
    bubble.textWidth = fonts.BoldWidth(TextOf(*bubble.count), bubble.pixels);
    bubble.gap = bubble.pixels * 0.2f;
    // The icon is a square as wide as the text is high, so the content is one text height, the gap
    // and the count's width.
    bubble.body = BubbleBody(bubble.anchor, bubble.pixels + bubble.gap + bubble.textWidth, bubble.pixels);
    return bubble;
}

// What the HUD draws for a widget, as a rectangle: a text alone covers its letters, not its box.
std::optional<engine::ScreenRect> HudShape(const engine::UIWidget& widget, const UiFonts& fonts) {
    // World-space widgets are the labels being placed, so they must not count as obstacles to
    // themselves. Widgets that are all but clear or have no area cover nothing.
    if (widget.worldSpace || widget.alpha <= 0.02f || widget.screen.size.x <= 0 || widget.screen.size.y <= 0)
        return std::nullopt;
    // An image that is all but clear does not count as a body, so a widget with one goes on to be
    // measured by its letters.
    if (widget.slider || widget.rawImage || widget.button || (widget.image && widget.image->color.a > 0.02f))
        return widget.screen;
    if (!widget.text || TextOf(widget).empty()) return std::nullopt;
    const engine::Text& text = *widget.text;
    return TextExtent(fonts, TextOf(widget), widget.screen,
                      {text.fontSize * widget.pixelScale, text.color, text.bold, text.alignment});
}

}  // namespace

void AddHudObstacles(std::span<const engine::UIWidget> widgets, const UiFonts& fonts, LabelPlacement& placement) {
    for (const engine::UIWidget& widget : widgets)
        if (auto shape = HudShape(widget, fonts)) placement.AddObstacle(*shape);
}

WorldLabelKind KindOf(std::span<const engine::UIWidget> canvasWidgets) {
    bool radial = false, text = false, picture = false;
    for (const engine::UIWidget& widget : canvasWidgets) {
        radial = radial || IsRadial(widget);
        text = text || !TextOf(widget).empty();
        picture = picture || (widget.image && !IsRadial(widget));
    }
    // The order settles mixed canvases: a radial image makes a Ring even beside words and
    // pictures, and words become a Bubble only next to a picture that is not radial. A canvas with
    // no words and no radial image is Plain.
    if (radial) return WorldLabelKind::Ring;
    if (text && picture) return WorldLabelKind::Bubble;
    if (text) return WorldLabelKind::Tag;
    return WorldLabelKind::Plain;
}

// The anchor is the tip of the tail, and the body sits above it. Content of 60 by 20 at anchor
// (100, 100) gets padding 7 and tail 8, so a body of 74 by 29.8 from (63, 62.2), ending 8 pixels
// above the tip.
engine::ScreenRect BubbleBody(glm::vec2 anchor, float contentWidth, float contentHeight) {
    float padding = contentHeight * 0.35f, tail = contentHeight * 0.4f;
    glm::vec2 size{contentWidth + 2 * padding, contentHeight + 2 * padding * 0.7f};
    return {{anchor.x - size.x * 0.5f, anchor.y - tail - size.y}, size};
}

std::string_view FeedbackText(std::string_view text) {
    // "$25" becomes "+$25"; other text comes back as it is, still pointing at the caller's
    // characters.
    if (!text.starts_with('$')) return text;
    // The returned view points into this buffer and holds until the next '$' text on the same
    // thread, so it must be used before then.
    static thread_local std::string rising;   // reused: no allocation once it is big enough
    rising.assign("+");
    rising.append(text);
    return rising;
}

void WorldLabels::Gather(std::span<const engine::UIWidget> widgets) {
    groups.clear();
    for (size_t i = 0; i < widgets.size();) {
        if (!widgets[i].worldSpace) {
            ++i;
            continue;
        }
        // A group is an unbroken run of widgets with one canvas. If other widgets come between,
        // the same canvas yields several groups, each with its own place in the order.
        size_t end = i + 1;
        while (end < widgets.size() && widgets[end].worldSpace && widgets[end].canvas == widgets[i].canvas) ++end;
        groups.push_back({widgets[i].canvas, i, end - i, widgets[i].depth});
        i = end;
    }
    // Farther labels first, so the nearer ones read over them; at one depth in the widgets' order (a
    // plain sort with that tie-break needs no buffer, where a stable one takes one every frame).
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.first < b.first;
    });
    // The groups hold indices into this array, so its address is kept for Paint to check that they
    // fit the widgets it is given.
    measured = widgets.data();
}

void WorldLabels::Measure(std::span<const engine::UIWidget> widgets, const UiFonts& fonts, LabelPlacement& placement) {
    Gather(widgets);
    for (Group& group : groups) {
        std::span<const engine::UIWidget> parts = widgets.subspan(group.first, group.count);
        switch (KindOf(parts)) {
            case WorldLabelKind::Ring: {
                const engine::UIWidget& ring = *RadialOf(parts);
                // Words centred inside the ring are drawn within it and need no extra room. Those
                // outside become pills, so their rectangles widen the bounds and ring and pills
                // move as one.
                engine::ScreenRect outer = RingOuter(ring), bounds = outer;
                for (const engine::UIWidget& widget : parts)
                    if (!TextOf(widget).empty() && !outer.Contains(widget.screen.center()))
                        bounds = Union(bounds, PillRect(fonts, TextOf(widget), widget.screen.center(),
                                                        Readable(widget.text->fontSize * widget.pixelScale)));
                group.slot = placement.Add(bounds, LabelRank::Price);
                break;
            }
            case WorldLabelKind::Bubble:
                // The rectangle without size at the anchor stretches the bounds down to the tip,
                // so the tail gets room as well.
                if (auto bubble = LayBubble(parts, fonts))
                    group.slot = placement.Add(Union(bubble->body, {bubble->anchor, glm::vec2(0)}), LabelRank::Order);
                break;
            case WorldLabelKind::Tag: {
                if (Rises(*group.canvas)) break;   // a rising number moves on its own
                // All pills of the canvas share one slot, so a shift keeps their arrangement.
                std::optional<engine::ScreenRect> bounds;
                for (const engine::UIWidget& widget : parts) {
                    if (TextOf(widget).empty()) continue;
                    engine::ScreenRect pill = PillRect(fonts, TextOf(widget), widget.screen.center(),
                                                       Readable(widget.text->fontSize * widget.pixelScale));
                    bounds = bounds ? Union(*bounds, pill) : pill;
                }
                if (bounds) group.slot = placement.Add(*bounds, LabelRank::Tag);
                break;
            }
            case WorldLabelKind::Plain: break;
        }
    }
}

void WorldLabels::Paint(std::span<const engine::UIWidget> widgets, ImDrawList& list, const UiFonts& fonts,
                        glm::vec2 screen, float delta, const LabelPlacement* placement) {
    // Groups made for another array would index the wrong widgets, so they are kept only when
    // Measure saw this very one.
    if (!placement || measured != widgets.data()) Gather(widgets);
    // RisingAge sets the mark again for each rising label drawn below, so those still unmarked
    // after the loop are gone from the screen.
    for (Rising& rising : risings) rising.seen = false;
    for (const Group& group : groups) {
        glm::vec2 shift = placement && group.slot != noSlot ? placement->Shift(group.slot) : glm::vec2(0);
        PaintGroup(widgets.subspan(group.first, group.count), list, fonts, screen, delta, shift);
    }
    std::erase_if(risings, [](const Rising& rising) { return !rising.seen; });   // a label hidden starts over
    // Good for one Paint: a later array may sit at the same address with other contents, so
    // without a new Measure the next call gathers afresh.
    measured = nullptr;
}

// The first call for a canvas in a frame adds delta and further ones return the same age, so a
// canvas split into several groups does not rise too fast.
float WorldLabels::RisingAge(const engine::Canvas* canvas, float delta) {
    for (Rising& rising : risings)
        if (rising.canvas == canvas) {
            if (!rising.seen) rising.age += delta;
            rising.seen = true;
            return rising.age;
        }
    // Entered as already seen, or the clean-up at the end of this Paint would drop it at once and
    // its age would stay at 0.
    risings.push_back({canvas, 0, true});
    return 0;
}

void WorldLabels::PaintGroup(std::span<const engine::UIWidget> group, ImDrawList& list, const UiFonts& fonts,
                             glm::vec2 screen, float delta, glm::vec2 shift) {
    switch (KindOf(group)) {
        case WorldLabelKind::Ring: PaintRing(group, list, fonts, shift); break;
        case WorldLabelKind::Bubble: PaintBubble(group, list, fonts, shift); break;
        case WorldLabelKind::Tag: PaintTags(group, list, fonts, delta, shift); break;
        case WorldLabelKind::Plain:
            // Neither branch here takes the shift, as Measure books no slot for a Plain canvas.
            if (LiesFlat(group)) {
                PaintFloorMarks(group, list);
                break;
            }
            for (const engine::UIWidget& widget : group) plain.PaintWidget(widget, list, fonts, screen);
            break;
    }
}

// A canvas laid on the floor (a spot to stand on) reads as a mark on the floor, not as a card
// standing up in front of the camera.
bool WorldLabels::LiesFlat(std::span<const engine::UIWidget> group) {
    const engine::SceneObject* owner = group.front().canvas ? group.front().canvas->gameObject() : nullptr;
    if (!owner) return false;
    glm::vec3 up = owner->transform()->localToWorld()[1];
    float length = glm::length(up);
    // Compares the canvas's own up axis with the vertical, scale divided out: an upright canvas
    // gives 1, one lying flat 0. The limit of 0.3 lets the axis lean about 17 degrees from the
    // horizontal. A canvas scaled to nothing has no direction and does not count as flat.
    return length > 0 && std::abs(up.y / length) < 0.3f;
}

void WorldLabels::PaintFloorMarks(std::span<const engine::UIWidget> group, ImDrawList& list) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    // The canvas is known to exist here, since LiesFlat answers false without one.
    const float unitsPerPixel = group.front().canvas->worldUnitsPerPixel;
    for (const engine::UIWidget& widget : group) {
        if (!widget.image || !widget.rect) continue;
        const glm::mat4& placed = widget.object->transform()->localToWorld();
        glm::vec3 center = placed[3];
        // Half the width in canvas pixels, turned into world units along the object's x axis,
        // whose column also carries its scale. A width of 200 at 0.01 units per pixel reaches 1
        // unit to each side when the scale is 1.
        glm::vec3 across = glm::vec3(placed[0]) * (0.5f * widget.rect->sizeDelta.x * unitsPerPixel);
        glm::vec3 along = glm::vec3(placed[1]) * (0.5f * widget.rect->sizeDelta.y * unitsPerPixel);
        ImVec2 corners[4];
        int seen = 0;
        // The corners go round the outline in turn; a crossed order would draw a bow tie instead
        // of a quad.
        for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            glm::vec3 point = camera->WorldToScreenPoint(center + across * corner.x + along * corner.y);
            if (point.z <= 0) break;
            corners[seen++] = Im(glm::vec2(point));
        }
        // A corner behind the camera has no usable place on the screen, so the whole mark is left
        // out rather than drawn from three points.
        if (seen < 4) continue;
        float alpha = widget.alpha * widget.image->color.a;
        float thickness = std::max(2.0f, 0.05f * std::abs(corners[1].x - corners[0].x));
        glm::vec3 tint = widget.image->color;
        list.AddQuadFilled(corners[0], corners[1], corners[2], corners[3], PackColor({tint, 0.18f}, alpha));
        list.AddQuad(corners[0], corners[1], corners[2], corners[3], PackColor({tint, 0.75f}, alpha), thickness);
    }
}

namespace {

// Where a ring's pad is on the screen: the middle of the thing the ring's canvas hangs on, else the
// ring's own spot.
glm::vec2 PadSpot(const engine::Canvas& canvas, glm::vec2 ringSpot) {
    const engine::SceneObject* pad = canvas.gameObject()->parentObject();
    const engine::Camera* camera = engine::Camera::Main();
    if (!pad || !camera) return ringSpot;
    glm::vec3 at = camera->WorldToScreenPoint(pad->transform()->position());
    return at.z > 0 ? glm::vec2(at) : ringSpot;
}

// A ring moved off its pad (clear of the HUD) keeps a line to it: a dot on the pad and a line from
// there to the ring's edge, dark under light so it shows on the floor and on grass.
void PaintLeader(ImDrawList& list, glm::vec2 spot, const engine::ScreenRect& ring, bool buyable, float alpha) {
    glm::vec2 center = ring.center(), toward = spot - center;
    float radius = ring.size.x * 0.5f, length = glm::length(toward);
    // The pad is still under the ring, so no line is needed. Leaving here also keeps a zero length
    // out of the division below.
    if (length <= radius) return;
    // The point on the ring's rim that faces the pad: with radius 40 and the pad 100 away it lies
    // 0.4 of the way there.
    glm::vec2 edge = center + toward * (radius / length);
    float thickness = std::max(2.0f, ring.size.x * 0.05f);
    glm::vec4 light = buyable ? buyableGreen : glm::vec4(0.85f, 0.85f, 0.88f, 1);
    list.AddLine(Im(spot), Im(edge), PackColor({night.r, night.g, night.b, 0.8f}, alpha), thickness * 2);
    list.AddLine(Im(spot), Im(edge), PackColor(light, alpha), thickness);
    list.AddCircleFilled(Im(spot), thickness * 2.2f, PackColor({night.r, night.g, night.b, 0.8f}, alpha));
    list.AddCircleFilled(Im(spot), thickness * 1.4f, PackColor(light, alpha));
}

}  // namespace

void WorldLabels::PaintRing(std::span<const engine::UIWidget> group, ImDrawList& list, const UiFonts& fonts,
                            glm::vec2 shift) const {
    const engine::UIWidget* ring = RadialOf(group);
    const engine::Image& fill = *ring->image;
    engine::ScreenRect outer = RingOuter(*ring);
    const glm::vec2 spot = outer.min;   // where the ring's own widgets are: texts outside it keep their side
    outer.min += shift;
    float across = outer.size.x;
    // The disc fills the hole exactly: a ring 100 across, 0.3 of its radius thick, leaves 70.
    engine::ScreenRect disc = Around(outer.center(), glm::vec2(across * (1 - ringThickness)));
    float alpha = ring->alpha * fill.color.a;
    bool buyable = Buyable(*ring->canvas);
    // For a ring 100 across the line appears once the shift passes 30 pixels. It is drawn before
    // the disc and the ring, so they lie over it.
    if (glm::length(shift) > across * leaderAfter) PaintLeader(list, PadSpot(*ring->canvas, spot + outer.size * 0.5f), outer, buyable, alpha);
    FillShape(list, UiShape::Ellipse, disc, PackColor({night.r, night.g, night.b, pillAlpha}, alpha), 0);
    glm::vec4 track = buyable ? buyableGreen : glm::vec4(0.3f, 0.3f, 0.34f, 1);
    FillShape(list, UiShape::Ring, outer, PackColor({track.r, track.g, track.b, 0.85f}, alpha), 0);
    // In signed degrees: a quarter paid gives 90 for a clockwise fill and -90 for the other way.
    // The gold goes over the full track, which stays visible where nothing is paid yet.
    float sweep = 360 * fill.fillAmount() * (fill.fillClockwise ? 1 : -1);
    FillShapeRadial(list, UiShape::Ring, outer, PackColor(paidGold, alpha), RadialStart(fill), sweep);

    for (const engine::UIWidget& widget : group) {
        std::string_view text = TextOf(widget);
        if (text.empty()) continue;
        // Tested against the ring's place before the shift, because the widgets' own rectangles
        // know nothing of it. Against the moved ring, a price could fall outside and turn into a
        // pill.
        if (!engine::ScreenRect{spot, outer.size}.Contains(widget.screen.center())) {
            PaintPill(list, fonts, text, widget.screen.center() + shift,
                      Readable(widget.text->fontSize * widget.pixelScale), widget.text->color, widget.alpha);
            continue;
        }
        // The price fills the disc: as large as its width allows.
        float pixels = std::max(smallestText, across * 0.3f);
        engine::ScreenRect room = Around(disc.center(), {across * 0.9f, pixels * 1.3f});
        DrawText(list, fonts, text, room, {pixels, widget.text->color, true, engine::TextAlignment::Center}, widget.alpha);
    }
}

void WorldLabels::PaintBubble(std::span<const engine::UIWidget> group, ImDrawList& list, const UiFonts& fonts,
                              glm::vec2 shift) const {
    // Laid out again rather than kept from Measure. The result rests on the widgets, the fonts and
    // the main camera, so the camera must not move between the passes or the bubble leaves its
    // booked room.
    std::optional<BubbleLayout> layout = LayBubble(group, fonts);
    if (!layout) return;
    const engine::UIWidget* count = layout->count;
    const engine::UIWidget* picture = layout->picture;
    const float pixels = layout->pixels, gap = layout->gap, textWidth = layout->textWidth;
    // Tip and body take the same shift, so the tail keeps its shape and the whole bubble moves
    // away from its spot.
    const glm::vec2 anchor = layout->anchor + shift;
    std::string_view text = TextOf(*count);
    engine::ScreenRect body{layout->body.min + shift, layout->body.size};
    float alpha = count->alpha;

    float rounding = body.size.y * 0.45f;
    DropShadow(list, UiShape::Box, body, alpha, rounding, pixels / orderReference);
    // The tail's base lies one pixel inside the body, so no gap shows between the two white
    // shapes.
    ImVec2 tip = Im(glm::vec2(anchor)), left{body.center().x - pixels * 0.3f, body.max().y - 1},
           right{body.center().x + pixels * 0.3f, body.max().y - 1};
    list.AddTriangleFilled(left, right, tip, PackColor(bubbleWhite, alpha));
    FillShape(list, UiShape::Box, body, PackColor(bubbleWhite, alpha), rounding);

    // Centres icon, gap and count as one block: 20, 4 and 30 pixels make 54, so the icon starts 27
    // left of the middle.
    glm::vec2 start{body.center().x - (pixels + gap + textWidth) * 0.5f, body.center().y - pixels * 0.5f};
    engine::ScreenRect icon{start, glm::vec2(pixels)};
    // When DrawIcon returns false, a dot in the picture's colour takes the icon's place and the
    // count keeps its position.
    if (!DrawIcon(list, picture->image->sprite, icon, alpha))
        FillShape(list, UiShape::Ellipse, icon, PackColor(picture->image->color, alpha), 0);
    engine::ScreenRect number{{start.x + pixels + gap, start.y}, {textWidth, pixels}};
    DrawText(list, fonts, text, number, {pixels, bubbleInk, true, engine::TextAlignment::Left}, alpha);
}

void WorldLabels::PaintTags(std::span<const engine::UIWidget> group, ImDrawList& list, const UiFonts& fonts,
                            float delta, glm::vec2 shift) {
    const bool rising = Rises(*group.front().canvas);
    // Asked once, outside the loop, so that all words of the canvas rise and fade together.
    const float risingFor = rising ? RisingAge(group.front().canvas, delta) : 0;
    for (const engine::UIWidget& widget : group) {
        std::string_view text = TextOf(widget);
        if (text.empty()) continue;
        float pixels = Readable(widget.text->fontSize * widget.pixelScale);
        if (!rising) {
            PaintPill(list, fonts, text, widget.screen.center() + shift, pixels, widget.text->color, widget.alpha);
            continue;
        }
        // Money coming in: a "+$" number that floats up and fades as the game takes it away.
        float fade = 1 - std::clamp((risingFor - risingFade) / (risingLife - risingFade), 0.0f, 1.0f);
        std::string_view shown = FeedbackText(text);
        // Limited a second time, so the enlargement cannot push the text past largestText.
        pixels = Readable(pixels * 1.3f);
        // After 0.5 seconds a 20-pixel number has risen 35 pixels on top of its starting lift of
        // 28, so 63 in all. The shift is not added, as Measure books no slot for rising labels.
        engine::ScreenRect room = Around(widget.screen.center() - glm::vec2(0, risingFor * risingSpeed + pixels * risingLift),
                                         {fonts.BoldWidth(shown, pixels) + pixels, pixels * 1.3f});
        // The fade multiplies the widget's own alpha: full up to 0.55 seconds, half at 0.675 and
        // nothing from 0.8 on.
        DrawText(list, fonts, shown, room, {pixels, widget.text->color, true, engine::TextAlignment::Center},
                 widget.alpha * fade);
    }
}

}  // namespace client
