/*
 * Paints the game's icons from filled ImGui shapes instead of image files. DrawIcon looks a sprite
 * name up in a table, fits a square into the target rectangle and calls the painter found there.
 * The painters work in fractions of that square, with y growing downward, so an icon keeps its
 * proportions at any size. Shapes cover what was added before them, which makes the order of calls
 * in a painter part of the picture.
 */
#include "client/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <imgui.h>

#include "client/UiDraw.h"

namespace client {

namespace {

constexpr glm::vec4 billGreen{0.33f, 0.7f, 0.33f, 1}, billDark{0.18f, 0.45f, 0.2f, 1}, cream{0.98f, 0.95f, 0.85f, 1};
constexpr glm::vec4 ticketGold{1.0f, 0.76f, 0.2f, 1}, ink{0.3f, 0.2f, 0.12f, 1}, staff{0.14f, 0.58f, 0.6f, 1};
constexpr glm::vec4 boxColor{0.98f, 0.8f, 0.22f, 1}, red{0.86f, 0.22f, 0.16f, 1};

struct Square {
    glm::vec2 low;
    float side;
    ImVec2 At(float x, float y) const { return {low.x + x * side, low.y + y * side}; }   // 0..1 across
};

// The shorter edge decides and the square is centered: a 100 x 60 rectangle gives a side of 60
// with 20 left free on the left and right.
Square Fit(const engine::ScreenRect& rect) {
    float side = std::min(rect.size.x, rect.size.y);
    return {rect.center() - glm::vec2(side * 0.5f), side};
}

// The corner radius is a fraction of the icon's side, not of this rectangle, so equal values look
// alike on large and small parts; 0 gives sharp corners.
void Rect(ImDrawList& list, const Square& s, float x0, float y0, float x1, float y1, glm::vec4 color, float alpha,
          float round = 0.08f) {
    list.AddRectFilled(s.At(x0, y0), s.At(x1, y1), PackColor(color, alpha), round * s.side);
}

void Money(ImDrawList& list, const Square& s, float alpha) {
    // The dark bill goes first and sits 0.05 right and 0.1 lower, so a strip of it shows as a
    // second bill beneath the green one.
    Rect(list, s, 0.1f, 0.3f, 0.95f, 0.82f, billDark, alpha);
    Rect(list, s, 0.05f, 0.2f, 0.9f, 0.72f, billGreen, alpha);
    list.AddCircleFilled(s.At(0.475f, 0.46f), 0.16f * s.side, PackColor(cream, alpha));
    // A null font means ImGui's current one. The position is the text's upper left corner, hence a
    // point left of and above the disc's center; the size follows the side so the sign scales with
    // the bill.
    list.AddText(nullptr, 0.28f * s.side, s.At(0.41f, 0.3f), PackColor(billDark, alpha), "$");
}

void Ticket(ImDrawList& list, const Square& s, float alpha) {
    Rect(list, s, 0.08f, 0.25f, 0.92f, 0.75f, ticketGold, alpha);
    // The notches are translucent dark discs centered on the ticket's edges, not holes, so their
    // outer halves darken whatever lies behind the icon.
    list.AddCircleFilled(s.At(0.08f, 0.5f), 0.09f * s.side, PackColor({0, 0, 0, 0.35f}, alpha));
    list.AddCircleFilled(s.At(0.92f, 0.5f), 0.09f * s.side, PackColor({0, 0, 0, 0.35f}, alpha));
    // Five dashes, starting at 0.3, 0.4, 0.5, 0.6 and 0.7. The limit of 0.72 leaves room for
    // rounding in the repeated addition, and the last dash ends on the ticket's lower edge at
    // 0.75.
    for (float y = 0.3f; y < 0.72f; y += 0.1f) Rect(list, s, 0.66f, y, 0.7f, y + 0.05f, ink, alpha, 0);
    list.AddText(nullptr, 0.3f * s.side, s.At(0.22f, 0.33f), PackColor(ink, alpha), "T");
}

void Chevrons(ImDrawList& list, const Square& s, float x, float alpha) {
    for (float dx : {0.0f, 0.22f}) {
        list.AddTriangleFilled(s.At(x + dx, 0.25f), s.At(x + dx + 0.22f, 0.5f), s.At(x + dx, 0.75f), PackColor(red, alpha));
    }
}

void Boxes(ImDrawList& list, const Square& s, float x, float alpha) {
    for (int i = 0; i < 3; ++i) {
        // Boxes pile upward from the bottom with tops at 0.72, 0.52 and 0.32; each is 0.17 high,
        // which leaves a gap of 0.03 between them.
        float top = 0.72f - 0.2f * float(i);
        Rect(list, s, x, top, x + 0.36f, top + 0.17f, boxColor, alpha, 0.03f);
        Rect(list, s, x, top + 0.06f, x + 0.36f, top + 0.1f, red, alpha, 0);
    }
}

constexpr glm::vec4 skin{0.96f, 0.76f, 0.6f, 1}, gold{1.0f, 0.8f, 0.18f, 1}, goldDark{0.85f, 0.6f, 0.1f, 1};

// A figure standing with its feet at (x, feet), `scale` of a full-height one; a cap of capColor, or
// none when it is transparent.
void Figure(ImDrawList& list, const Square& s, float x, float feet, float scale, glm::vec4 body, glm::vec4 capColor,
            float alpha) {
    // Heights are given for a full-size figure whose feet are at 0.88, then scaled about the feet.
    // With feet at 0.92 and scale 0.7, top is 0.304 and the head's center lands at 0.304 + 0.3 *
    // 0.7 = 0.514.
    const float top = feet - 0.88f * scale;
    auto y = [&](float at) { return top + at * scale; };
    auto w = [&](float half) { return half * scale; };
    list.AddCircleFilled(s.At(x, y(0.3f)), 0.13f * scale * s.side, PackColor(skin, alpha));
    // Painted after the head so that the cap covers its upper part.
    if (capColor.a > 0) Rect(list, s, x - w(0.16f), y(0.16f), x + w(0.16f), y(0.24f), capColor, alpha, 0.04f * scale);
    Rect(list, s, x - w(0.2f), y(0.46f), x + w(0.2f), y(0.88f), body, alpha, 0.12f * scale);
}

void Person(ImDrawList& list, const Square& s, float x, float alpha) { Figure(list, s, x, 0.88f, 1, staff, red, alpha); }

// Three workers in a row, the middle one in front.
void ThreeWorkers(ImDrawList& list, const Square& s, float alpha) {
    Figure(list, s, 0.22f, 0.82f, 0.62f, staff, red, alpha);
    Figure(list, s, 0.78f, 0.82f, 0.62f, staff, red, alpha);
    // The larger scale and the lower feet make this one look nearer than its neighbors.
    Figure(list, s, 0.5f, 0.92f, 0.7f, staff, red, alpha);
}

// A worker in an orange suit with a cape and a bolt on the chest.
void SuperWorker(ImDrawList& list, const Square& s, float alpha) {
    constexpr glm::vec4 cape{0.75f, 0.12f, 0.14f, 1}, suit{0.95f, 0.55f, 0.15f, 1};
    // The cape must come before the figure: the body hides its middle, and only the flared sides
    // show.
    list.AddQuadFilled(s.At(0.32f, 0.48f), s.At(0.68f, 0.48f), s.At(0.86f, 0.94f), s.At(0.14f, 0.94f), PackColor(cape, alpha));
    Figure(list, s, 0.5f, 0.88f, 1, suit, red, alpha);
    unsigned bolt = PackColor(gold, alpha);
    // The two triangles overlap between 0.64 and 0.7, which joins them into one zigzag.
    list.AddTriangleFilled(s.At(0.54f, 0.5f), s.At(0.4f, 0.7f), s.At(0.52f, 0.68f), bolt);
    list.AddTriangleFilled(s.At(0.48f, 0.64f), s.At(0.62f, 0.64f), s.At(0.46f, 0.84f), bolt);
}

// A customer in a dark suit and a top hat, a bill in hand.
void RichMan(ImDrawList& list, const Square& s, float alpha) {
    constexpr glm::vec4 suit{0.24f, 0.2f, 0.34f, 1}, hat{0.12f, 0.1f, 0.14f, 1};
    // The zero color has no alpha, so Figure leaves out the cap and the hat below can take its
    // place.
    Figure(list, s, 0.42f, 0.9f, 1, suit, glm::vec4(0), alpha);
    list.AddTriangleFilled(s.At(0.34f, 0.48f), s.At(0.5f, 0.48f), s.At(0.42f, 0.64f), PackColor(cream, alpha));
    Rect(list, s, 0.3f, 0.04f, 0.54f, 0.2f, hat, alpha, 0.02f);
    Rect(list, s, 0.24f, 0.18f, 0.6f, 0.23f, hat, alpha, 0.02f);
    // The bill starts at 0.56 while the body reaches 0.62, so painting it later puts it in front
    // of the suit.
    Rect(list, s, 0.56f, 0.58f, 0.94f, 0.8f, billDark, alpha, 0.04f);
    Rect(list, s, 0.54f, 0.55f, 0.92f, 0.77f, billGreen, alpha, 0.04f);
    list.AddCircleFilled(s.At(0.73f, 0.66f), 0.06f * s.side, PackColor(cream, alpha));
}

// A wooden chest with gold bands and lock, coins showing over its rim.
void Chest(ImDrawList& list, const Square& s, float alpha) {
    constexpr glm::vec4 wood{0.62f, 0.38f, 0.18f, 1}, lid{0.74f, 0.48f, 0.24f, 1};
    // Coins reach from 0.21 down to 0.39 and the lid starts at 0.34, so the wood added afterwards
    // hides their lower parts and they seem to lie inside.
    for (float x : {0.3f, 0.46f, 0.62f}) list.AddCircleFilled(s.At(x + 0.04f, 0.3f), 0.09f * s.side, PackColor(gold, alpha));
    Rect(list, s, 0.12f, 0.46f, 0.88f, 0.88f, wood, alpha, 0.05f);
    Rect(list, s, 0.1f, 0.34f, 0.9f, 0.5f, lid, alpha, 0.08f);
    for (float x : {0.24f, 0.7f}) Rect(list, s, x, 0.34f, x + 0.06f, 0.88f, goldDark, alpha, 0);
    Rect(list, s, 0.42f, 0.44f, 0.58f, 0.62f, gold, alpha, 0.03f);
    Rect(list, s, 0.48f, 0.5f, 0.52f, 0.57f, ink, alpha, 0);
}

// A worker and a green badge with a plus: one more for good.
void NewWorker(ImDrawList& list, const Square& s, float alpha) {
    constexpr glm::vec4 badge{0.3f, 0.72f, 0.35f, 1};
    Figure(list, s, 0.4f, 0.88f, 1, staff, red, alpha);
    // A cream disc 0.03 wider than the badge leaves a rim that separates it from the worker's
    // body.
    list.AddCircleFilled(s.At(0.74f, 0.7f), 0.19f * s.side, PackColor(cream, alpha));
    list.AddCircleFilled(s.At(0.74f, 0.7f), 0.16f * s.side, PackColor(badge, alpha));
    Rect(list, s, 0.715f, 0.6f, 0.765f, 0.8f, cream, alpha, 0.01f);
    Rect(list, s, 0.64f, 0.675f, 0.84f, 0.725f, cream, alpha, 0.01f);
}

void Coin(ImDrawList& list, const Square& s, float alpha) {
    // The darker disc is 0.07 wider than the one on top and shows as the coin's rim.
    list.AddCircleFilled(s.At(0.5f, 0.5f), 0.38f * s.side, PackColor({0.85f, 0.6f, 0.1f, 1}, alpha));
    list.AddCircleFilled(s.At(0.5f, 0.5f), 0.31f * s.side, PackColor(ticketGold, alpha));
    list.AddText(nullptr, 0.42f * s.side, s.At(0.4f, 0.27f), PackColor(ink, alpha), "$");
}

void Plus(ImDrawList& list, const Square& s, float alpha) {
    Rect(list, s, 0.42f, 0.15f, 0.58f, 0.85f, red, alpha, 0.03f);
    Rect(list, s, 0.15f, 0.42f, 0.85f, 0.58f, red, alpha, 0.03f);
}

// A sauce bottle: body, shoulder, neck and cap.
void Bottle(ImDrawList& list, const Square& s, float alpha) {
    Rect(list, s, 0.3f, 0.38f, 0.7f, 0.92f, red, alpha, 0.12f);
    Rect(list, s, 0.36f, 0.28f, 0.64f, 0.42f, red, alpha, 0.1f);
    // Each part overlaps the one before it by 0.02, so no gap opens between shoulder, neck and
    // cap; the label goes on last.
    Rect(list, s, 0.42f, 0.14f, 0.58f, 0.3f, cream, alpha, 0.03f);
    Rect(list, s, 0.38f, 0.06f, 0.62f, 0.16f, ink, alpha, 0.04f);
    Rect(list, s, 0.34f, 0.55f, 0.66f, 0.72f, cream, alpha, 0.02f);
}

// A paper bag to take away, folded at the top.
void Package(ImDrawList& list, const Square& s, float alpha) {
    constexpr glm::vec4 paper{0.8f, 0.6f, 0.36f, 1}, fold{0.62f, 0.44f, 0.24f, 1};
    Rect(list, s, 0.18f, 0.3f, 0.82f, 0.92f, paper, alpha, 0.05f);
    Rect(list, s, 0.18f, 0.22f, 0.82f, 0.34f, fold, alpha, 0.03f);
    // A radius of 0.5 is far more than this small square can hold; ImGui limits it to about half
    // the width, so the seal comes out nearly round.
    Rect(list, s, 0.4f, 0.5f, 0.6f, 0.7f, red, alpha, 0.5f);
}

// A yellow work glove: four fingers, the thumb out to the side, an orange cuff.
void Glove(ImDrawList& list, const Square& s, float alpha) {
    constexpr glm::vec4 glove{0.99f, 0.8f, 0.22f, 1}, seam{0.85f, 0.6f, 0.12f, 1}, cuff{0.93f, 0.45f, 0.13f, 1};
    const float tips[] = {0.2f, 0.1f, 0.12f, 0.2f};
    for (int finger = 0; finger < 4; ++finger) {
        // Fingers are 0.095 wide at a step of 0.105, which leaves gaps of 0.01. They run down to
        // 0.52, below the palm's top at 0.4, so the palm covers their rounded lower ends.
        float x = 0.3f + 0.105f * float(finger);
        Rect(list, s, x, tips[finger], x + 0.095f, 0.52f, glove, alpha, 0.05f);
    }
    list.AddLine(s.At(0.34f, 0.66f), s.At(0.16f, 0.42f), PackColor(glove, alpha), 0.13f * s.side);
    // The radius is half the line's thickness, which rounds off the thumb's blunt end.
    list.AddCircleFilled(s.At(0.16f, 0.42f), 0.065f * s.side, PackColor(glove, alpha));
    Rect(list, s, 0.29f, 0.4f, 0.73f, 0.8f, glove, alpha, 0.1f);
    for (int gap = 1; gap < 4; ++gap) {
        // The middle of the gap before this finger: for gap 1, 0.405 - 0.005 = 0.4, between edges
        // at 0.395 and 0.405.
        float x = 0.3f + 0.105f * float(gap) - 0.005f;
        Rect(list, s, x - 0.006f, 0.42f, x + 0.006f, 0.5f, seam, alpha, 0);
    }
    Rect(list, s, 0.27f, 0.76f, 0.75f, 0.92f, cuff, alpha, 0.04f);
    Rect(list, s, 0.27f, 0.82f, 0.75f, 0.85f, cream, alpha, 0);
}

// A round yellow face that missed it by a little: wide eyes, a wobbly mouth and a drop of sweat.
void Oops(ImDrawList& list, const Square& s, float alpha) {
    constexpr glm::vec4 face{1.0f, 0.82f, 0.25f, 1}, rim{0.9f, 0.6f, 0.12f, 1}, drop{0.45f, 0.75f, 0.98f, 1};
    list.AddCircleFilled(s.At(0.5f, 0.52f), 0.42f * s.side, PackColor(rim, alpha), 40);
    // The face sits 0.01 higher than the rim, so the rim shows 0.03 at the top and 0.05 at the
    // bottom, like shading from above. The fixed 40 segments set how smooth both outlines are.
    list.AddCircleFilled(s.At(0.5f, 0.51f), 0.38f * s.side, PackColor(face, alpha), 40);
    list.AddCircleFilled(s.At(0.38f, 0.44f), 0.06f * s.side, PackColor(ink, alpha));
    list.AddCircleFilled(s.At(0.62f, 0.44f), 0.06f * s.side, PackColor(ink, alpha));
    list.AddCircleFilled(s.At(0.395f, 0.425f), 0.02f * s.side, PackColor(cream, alpha));
    list.AddCircleFilled(s.At(0.635f, 0.425f), 0.02f * s.side, PackColor(cream, alpha));
    // The first control point lies above the mouth's ends and the second below them, which bends
    // the line up and then down.
    list.AddBezierCubic(s.At(0.34f, 0.7f), s.At(0.42f, 0.62f), s.At(0.58f, 0.76f), s.At(0.66f, 0.66f), PackColor(ink, alpha),
                        0.045f * s.side, 16);
    list.AddCircleFilled(s.At(0.25f, 0.58f), 0.05f * s.side, PackColor({0.98f, 0.55f, 0.4f, 0.6f}, alpha));
    list.AddCircleFilled(s.At(0.75f, 0.58f), 0.05f * s.side, PackColor({0.98f, 0.55f, 0.4f, 0.6f}, alpha));
    list.AddTriangleFilled(s.At(0.8f, 0.14f), s.At(0.74f, 0.28f), s.At(0.86f, 0.28f), PackColor(drop, alpha));
    // As wide as the triangle's base, so point and disc join into one drop.
    list.AddCircleFilled(s.At(0.8f, 0.29f), 0.06f * s.side, PackColor(drop, alpha));
}

// A little restaurant: walls, a striped awning, a door and a window, a box of fries on the roof; a
// locked one stands in greys behind a padlock.
void Shop(ImDrawList& list, const Square& s, float alpha, bool locked) {
    // Only colors depend on locked up to the early return; the building's shapes are shared by
    // both icons.
    const glm::vec4 wall = locked ? glm::vec4(0.72f, 0.72f, 0.76f, 1) : glm::vec4(0.99f, 0.93f, 0.8f, 1);
    const glm::vec4 stripeA = locked ? glm::vec4(0.5f, 0.5f, 0.56f, 1) : red;
    const glm::vec4 stripeB = locked ? glm::vec4(0.86f, 0.86f, 0.88f, 1) : cream;
    const glm::vec4 door = locked ? glm::vec4(0.42f, 0.42f, 0.48f, 1) : glm::vec4(0.55f, 0.32f, 0.16f, 1);
    const glm::vec4 glass = locked ? glm::vec4(0.6f, 0.62f, 0.68f, 1) : glm::vec4(0.55f, 0.8f, 0.95f, 1);
    const glm::vec4 fries = locked ? glm::vec4(0.8f, 0.8f, 0.82f, 1) : boxColor;
    Rect(list, s, 0.08f, 0.9f, 0.92f, 0.95f, {0, 0, 0, 0.18f}, alpha, 0.02f);   // its shadow on the ground
    Rect(list, s, 0.14f, 0.46f, 0.86f, 0.92f, wall, alpha, 0.02f);
    for (int stripe = 0; stripe < 6; ++stripe) {
        // Six stripes share a width of 0.8, about 0.133 each; stripe 1 starts near 0.233. The
        // scallops below use the same spacing and the same odd-even choice, so each hangs from a
        // stripe of its own color.
        float x = 0.1f + 0.8f * float(stripe) / 6;
        Rect(list, s, x, 0.36f, x + 0.8f / 6, 0.5f, stripe % 2 ? stripeB : stripeA, alpha, 0);
    }
    for (int scallop = 0; scallop < 6; ++scallop)
        list.AddCircleFilled(s.At(0.1f + 0.8f * (float(scallop) + 0.5f) / 6, 0.5f), 0.066f * s.side,
                             PackColor(scallop % 2 ? stripeB : stripeA, alpha), 12);
    Rect(list, s, 0.22f, 0.62f, 0.42f, 0.92f, door, alpha, 0.02f);
    list.AddCircleFilled(s.At(0.38f, 0.78f), 0.015f * s.side, PackColor(goldDark, alpha));
    Rect(list, s, 0.52f, 0.62f, 0.78f, 0.8f, glass, alpha, 0.02f);
    Rect(list, s, 0.64f, 0.62f, 0.66f, 0.8f, wall, alpha, 0);
    // The sign on the roof: a box of fries.
    for (int stick = 0; stick < 4; ++stick) {
        // Every second stick starts 0.03 lower for an uneven top. All end at 0.26, behind the
        // carton that is added next from 0.2 down.
        float x = 0.4f + 0.055f * float(stick);
        Rect(list, s, x, 0.08f + 0.03f * float(stick % 2), x + 0.04f, 0.26f, fries, alpha, 0.01f);
    }
    list.AddQuadFilled(s.At(0.37f, 0.2f), s.At(0.63f, 0.2f), s.At(0.6f, 0.36f), s.At(0.4f, 0.36f), PackColor(stripeA, alpha));
    if (!locked) return;
    const glm::vec4 lock{0.98f, 0.78f, 0.2f, 1};
    // The shackle is a full ring; the lock's body starts at the ring's center and hides the lower
    // half.
    list.AddCircle(s.At(0.5f, 0.56f), 0.11f * s.side, PackColor(ink, alpha), 20, 0.05f * s.side);
    Rect(list, s, 0.34f, 0.56f, 0.66f, 0.84f, lock, alpha, 0.05f);
    list.AddCircleFilled(s.At(0.5f, 0.67f), 0.04f * s.side, PackColor(ink, alpha));
    Rect(list, s, 0.49f, 0.67f, 0.51f, 0.77f, ink, alpha, 0);
}

void Gear(ImDrawList& list, const Square& s, float alpha) {
    const glm::vec2 middle{s.low.x + s.side * 0.5f, s.low.y + s.side * 0.5f};
    const float body = 0.32f * s.side, outer = 0.46f * s.side, tooth = 0.085f * s.side;
    const unsigned color = PackColor(cream, alpha);
    for (int i = 0; i < 8; ++i) {
        float radians = float(i) * std::numbers::pi_v<float> / 4;
        glm::vec2 along{std::cos(radians), std::sin(radians)}, across{-along.y, along.x};
        auto at = [&](float out, float side) {
            glm::vec2 p = middle + along * out + across * side;
            return ImVec2{p.x, p.y};
        };
        // Teeth begin at 0.8 of the body's radius, inside the disc, because a straight base would
        // leave slivers against the round edge. They narrow to 0.8 of their width at the tip.
        list.AddQuadFilled(at(body * 0.8f, -tooth), at(outer, -tooth * 0.8f), at(outer, tooth * 0.8f), at(body * 0.8f, tooth), color);
    }
    list.AddCircleFilled({middle.x, middle.y}, body, color);
    // The hub is a dark disc rather than a hole, so it keeps its color on every background.
    list.AddCircleFilled({middle.x, middle.y}, body * 0.42f, PackColor({0.12f, 0.16f, 0.25f, 1}, alpha));
}

// A pointer's arrow across the square, its tip on the side it points to.
void Pointer(ImDrawList& list, const Square& s, float angleDegrees, float alpha) {
    glm::vec2 middle{s.low.x + s.side * 0.5f, s.low.y + s.side * 0.5f};
    float radians = angleDegrees * std::numbers::pi_v<float> / 180;
    // With y growing downward, angles turn clockwise on screen: 90 degrees gives (0, 1), which
    // puts the tip near the lower edge.
    glm::vec2 along{std::cos(radians), std::sin(radians)};
    DrawPointerArrow(list, middle + along * (s.side * 0.46f), angleDegrees, s.side * 0.92f, alpha);
}

using Painter = void (*)(ImDrawList&, const Square&, float);

// A plain function pointer is enough, since lambdas without captures convert to it; they serve to
// fix extra arguments such as a position, an angle or the locked flag.
struct Entry {
    std::string_view name;
    Painter paint;
};

// The count has to equal the number of rows: a smaller one does not compile, and a larger one
// would leave rows with a null painter.
constexpr std::array<Entry, 25> icons{{
    {"icon.money", Money},
    {"icon.ticket", Ticket},
    {"icon.speed", [](ImDrawList& l, const Square& s, float a) { Chevrons(l, s, 0.2f, a); }},
    {"icon.stack", [](ImDrawList& l, const Square& s, float a) { Boxes(l, s, 0.32f, a); }},
    {"icon.profit", Coin},
    {"icon.hire", [](ImDrawList& l, const Square& s, float a) { Person(l, s, 0.5f, a); }},
    {"icon.wspeed", [](ImDrawList& l, const Square& s, float a) { Person(l, s, 0.3f, a); Chevrons(l, s, 0.52f, a); }},
    {"icon.wstack", [](ImDrawList& l, const Square& s, float a) { Person(l, s, 0.3f, a); Boxes(l, s, 0.56f, a); }},
    {"icon.upgrade", Plus},
    {"icon.bottle", Bottle},
    {"icon.package", Package},
    {"icon.glove", Glove},
    {"icon.workers3", ThreeWorkers},
    {"icon.superworker", SuperWorker},
    {"icon.richman", RichMan},
    {"icon.chest", Chest},
    {"icon.newworker", NewWorker},
    {"icon.oops", Oops},
    {"icon.shop", [](ImDrawList& l, const Square& s, float a) { Shop(l, s, a, false); }},
    {"icon.shoplocked", [](ImDrawList& l, const Square& s, float a) { Shop(l, s, a, true); }},
    {"icon.gear", Gear},
    {"icon.pointright", [](ImDrawList& l, const Square& s, float a) { Pointer(l, s, 0, a); }},
    {"icon.pointdown", [](ImDrawList& l, const Square& s, float a) { Pointer(l, s, 90, a); }},
    {"icon.pointleft", [](ImDrawList& l, const Square& s, float a) { Pointer(l, s, 180, a); }},
    {"icon.pointup", [](ImDrawList& l, const Square& s, float a) { Pointer(l, s, 270, a); }},
}};

}  // namespace

// Tests the prefix only, so a name such as "icon.unknown" passes here although DrawIcon finds no
// row for it and returns false.
bool IsIconSprite(std::string_view sprite) { return sprite.starts_with("icon."); }

// Names must match exactly, including case. On false nothing has been added to the list, so the
// caller is free to draw something else in the rectangle.
bool DrawIcon(ImDrawList& list, std::string_view sprite, const engine::ScreenRect& rect, float alpha) {
    for (const Entry& entry : icons)
        if (entry.name == sprite) {
            entry.paint(list, Fit(rect), alpha);
            return true;
        }
    return false;
}

}  // namespace client
