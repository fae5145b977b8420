// WorldLabels: what the game writes on things in the world (world-space canvases), drawn in the game's
// look under the HUD. Each canvas is one label, and its widgets say which kind:
//
//   a radial fill with a text inside it   a pad: the price large on a dark disc, a ring filled by what is paid
//   a picture beside a text                an order: a speech bubble over the head with the icon and the count
//   a text alone                           a tag (MAX, 3/8, a timer): the text on a pill of its own colour
//
// Labels keep a size a reader can make out however far the camera stands, and nearer labels draw over
// farther ones. The character's money text, and a money area's when a sale pays into it, rise as "+$"
// numbers while they show.
//
// Index: label kinds | the painter
#pragma once
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "client/LabelPlacement.h"
#include "client/WidgetPainter.h"
#include "platform/ui/ScreenRect.h"

struct ImDrawList;

namespace engine {
class Canvas;
struct UIWidget;
}  // namespace engine

namespace client {

struct UiFonts;

// Label kinds. A canvas's widgets, in drawing order, decide its kind.
enum class WorldLabelKind { Ring, Bubble, Tag, Plain };
WorldLabelKind KindOf(std::span<const engine::UIWidget> canvasWidgets);

// The order bubble: its body for a label anchored at `anchor` (the canvas's screen point) whose
// content is `contentWidth` x `contentHeight` pixels; the tail's tip is the anchor.
engine::ScreenRect BubbleBody(glm::vec2 anchor, float contentWidth, float contentHeight);

// The text the character's money label shows as a rising number: "$25" reads "+$25".
std::string_view FeedbackText(std::string_view text);

// The HUD's drawn rectangles among `widgets`: what the world's labels keep clear of.
void AddHudObstacles(std::span<const engine::UIWidget> widgets, const UiFonts& fonts, LabelPlacement& placement);

class WorldLabels {
public:
    // Finds the world-space labels among `widgets` (the others are the HUD's) and gives each one
    // that may move a slot in `placement`; Paint then draws them where the placement put them.
    void Measure(std::span<const engine::UIWidget> widgets, const UiFonts& fonts, LabelPlacement& placement);
    // `delta` moves the rising numbers on. Without a placement (or Measure), labels stay on their spots.
    void Paint(std::span<const engine::UIWidget> widgets, ImDrawList& list, const UiFonts& fonts, glm::vec2 screen,
               float delta, const LabelPlacement* placement = nullptr);

    static constexpr float smallestText = 14;   // pixels: no label is drawn smaller than this
    static constexpr float largestText = 72;

private:
    static constexpr size_t noSlot = size_t(-1);
    struct Group {
        const engine::Canvas* canvas;
        size_t first, count;
        float depth;
        size_t slot = noSlot;
    };

    void Gather(std::span<const engine::UIWidget> widgets);
    void PaintGroup(std::span<const engine::UIWidget> group, ImDrawList& list, const UiFonts& fonts, glm::vec2 screen,
                    float delta, glm::vec2 shift);
    void PaintRing(std::span<const engine::UIWidget> group, ImDrawList& list, const UiFonts& fonts, glm::vec2 shift) const;
    void PaintBubble(std::span<const engine::UIWidget> group, ImDrawList& list, const UiFonts& fonts, glm::vec2 shift) const;
    static bool LiesFlat(std::span<const engine::UIWidget> group);
    static void PaintFloorMarks(std::span<const engine::UIWidget> group, ImDrawList& list);
    void PaintTags(std::span<const engine::UIWidget> group, ImDrawList& list, const UiFonts& fonts, float delta,
                   glm::vec2 shift);

    // A money label showing: seconds it has shown. Canvases are compared, never followed.
    struct Rising {
        const engine::Canvas* canvas;
        float age;
        bool seen;
    };
    float RisingAge(const engine::Canvas* canvas, float delta);

    WidgetPainter plain;          // pictures alone (floor marks) keep the widgets' look
    std::vector<Group> groups;    // reused every frame
    const engine::UIWidget* measured = nullptr;   // the widgets Measure saw, so Paint can use its groups
    std::vector<Rising> risings;  // reused every frame
};

}  // namespace client
