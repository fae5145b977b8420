// UiDraw: the game's look, as drawing operations on an ImGui draw list: rounded panels with a soft
// drop shadow, shapes partly filled (from an edge or as a pie slice), and text with an outline that
// keeps light letters readable on a light floor. The widget painter and the overlays share them.
//
// Index: colours | shapes | partial fills | text
#pragma once
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/ui/ScreenRect.h"
#include "platform/ui/Text.h"

struct ImDrawList;

namespace client {

struct UiFonts;

// Colours: a colour with an extra alpha factor, packed the way draw lists want it.
unsigned PackColor(glm::vec4 color, float alpha = 1);

// Shapes a widget can take; sprites say which by name ("ring", "circle"...), others are boxes.
enum class UiShape { Box, Ellipse, Ring };
UiShape ShapeForSprite(std::string_view sprite);

// Corner radius for a box: round for small things, square for what covers the screen.
float PanelRounding(const engine::ScreenRect& rect, float pixelScale, glm::vec2 screen);

void FillShape(ImDrawList& list, UiShape shape, const engine::ScreenRect& rect, unsigned color, float rounding);
void DropShadow(ImDrawList& list, UiShape shape, const engine::ScreenRect& rect, float alpha, float rounding,
                float pixelScale);

// The pointer's arrow (the tutorial's, a hint's): yellow with a dark outline, its tip at `tip`,
// pointing along angleDegrees (0 right, 90 down), `length` pixels from tip to tail.
void DrawPointerArrow(ImDrawList& list, glm::vec2 tip, float angleDegrees, float length, float alpha = 1);

// Partial fills. Edge fills show the part of the shape from one side; a radial fill shows the pie
// slice that starts at startDegrees (0 right, 90 down, screen clockwise) and sweeps sweepDegrees
// (negative: counter-clockwise).
enum class FillEdge { Left, Right, Bottom, Top };
void FillShapeFromEdge(ImDrawList& list, UiShape shape, const engine::ScreenRect& rect, unsigned color, float rounding,
                       FillEdge edge, float amount);
void FillShapeRadial(ImDrawList& list, UiShape shape, const engine::ScreenRect& rect, unsigned color,
                     float startDegrees, float sweepDegrees);

// Text in a rectangle, aligned, shrunk to fit when it would spill over, with an outline under
// light text.
struct TextStyle {
    float pixels = 20;
    glm::vec4 color{1};
    bool bold = false;
    engine::TextAlignment alignment = engine::TextAlignment::Center;
};
// Where DrawText puts the text's letters (nothing when it would draw none).
std::optional<engine::ScreenRect> TextExtent(const UiFonts& fonts, std::string_view text, const engine::ScreenRect& rect,
                                             const TextStyle& style);
void DrawText(ImDrawList& list, const UiFonts& fonts, std::string_view text, const engine::ScreenRect& rect,
              const TextStyle& style, float alpha);

}  // namespace client
