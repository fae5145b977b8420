// WidgetPainter: the engine's widgets (UISystem::Widgets(), back to front) in the game's look. Images
// are rounded panels in their colour, partly filled by their fill method (pads' radial bars are pie
// slices or rings); sliders are bars filled from the left; a button tints its image by whether it
// can be pressed, and one without an image gets a panel of its own; texts are drawn over all of it.
// Pictures the client has no pixels for (a video frame) show a soft gradient in their tint. A caption
// on a bar reads the way a player says it ("LEVEL 19"). World-space widgets are WorldLabels' to draw.
#pragma once
#include <span>

#include <glm/glm.hpp>

struct ImDrawList;

namespace engine {
struct UIWidget;
}

namespace client {

struct UiFonts;

class WidgetPainter {
public:
    void Paint(std::span<const engine::UIWidget> widgets, ImDrawList& list, const UiFonts& fonts, glm::vec2 screen) const;
    void PaintWidget(const engine::UIWidget& widget, ImDrawList& list, const UiFonts& fonts, glm::vec2 screen) const;

private:
    void PaintImage(const engine::UIWidget& widget, ImDrawList& list, glm::vec2 screen) const;
    void PaintRawImage(const engine::UIWidget& widget, ImDrawList& list, glm::vec2 screen) const;
    void PaintSlider(const engine::UIWidget& widget, ImDrawList& list) const;
    void PaintBareButton(const engine::UIWidget& widget, ImDrawList& list, glm::vec2 screen) const;
};

}  // namespace client
