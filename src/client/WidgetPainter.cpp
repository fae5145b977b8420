/*
 * Paints the UI widgets onto a draw list in the order given, so later ones cover earlier ones.
 * Paint skips world-space widgets and hands the others to PaintWidget, which stacks a widget's
 * parts from back to front: raw picture, image or bare button, slider, text. Each part multiplies
 * its own colour by the widget's alpha and leaves the geometry to the shared shape and text
 * helpers. The painter keeps no state between calls.
 */
#include "client/WidgetPainter.h"

#include <algorithm>
#include <array>

#include <imgui.h>

#include "client/Icons.h"
#include "client/RichText.h"
#include "client/UiDraw.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace client {

namespace {

constexpr glm::vec4 bareButtonColor{0.98f, 0.62f, 0.2f, 1};
constexpr glm::vec4 pictureTop{1.0f, 0.86f, 0.5f, 1};
constexpr glm::vec4 pictureBottom{0.92f, 0.42f, 0.22f, 1};

// Where a radial fill starts, by fill origin: bottom, right, top, left (screen angles, y down).
constexpr std::array<float, 4> radialStart{90, 0, 270, 180};

// A factor for the widget's colour: white, which changes nothing, without a button. The normal
// colour needs both the button and the widget itself to be interactable.
glm::vec4 ButtonTint(const engine::UIWidget& widget) {
    if (!widget.button) return glm::vec4(1);
    return widget.button->IsInteractable() && widget.interactable ? widget.button->normalColor
                                                                 : widget.button->disabledColor;
}

// A caption that sits on a bar (the level bar's "19. LEVEL").
bool OnBar(const engine::UIWidget& widget) {
    if (widget.slider) return true;
    // Looks only at the direct parent, so text nested deeper under a slider is not treated as a
    // bar caption.
    const engine::SceneObject* parent = widget.object->parentObject();
    return parent && parent->GetComponent<engine::Slider>();
}

// A fill amount of 1 counts as whole, so a full image takes the ordinary path and can have a
// shadow.
bool IsPartial(const engine::Image& image) {
    return image.fillMethod != engine::FillMethod::None && image.fillAmount() < 1;
}

// Origin 1 means the far side, right or top; other values mean left or bottom. Radial fills are
// handled before this is asked.
FillEdge EdgeOf(const engine::Image& image) {
    if (image.fillMethod == engine::FillMethod::Horizontal) return image.fillOrigin == 1 ? FillEdge::Right : FillEdge::Left;
    return image.fillOrigin == 1 ? FillEdge::Top : FillEdge::Bottom;
}

}  // namespace

void WidgetPainter::Paint(std::span<const engine::UIWidget> widgets, ImDrawList& list, const UiFonts& fonts,
                          glm::vec2 screen) const {
    for (const engine::UIWidget& widget : widgets)
        if (!widget.worldSpace) PaintWidget(widget, list, fonts, screen);
}

void WidgetPainter::PaintWidget(const engine::UIWidget& widget, ImDrawList& list, const UiFonts& fonts,
                                glm::vec2 screen) const {
    // Nothing visible can come from a transparent or empty widget, so its parts are skipped
    // together.
    if (widget.alpha <= 0 || widget.screen.size.x <= 0 || widget.screen.size.y <= 0) return;
    if (widget.rawImage) PaintRawImage(widget, list, screen);
    if (widget.image) PaintImage(widget, list, screen);
    else if (widget.button) PaintBareButton(widget, list, screen);
    if (widget.slider) PaintSlider(widget, list);
    if (widget.text) {
        const engine::Text& text = *widget.text;
        // Font sizes are in layout units; pixelScale turns them into the pixels DrawText expects.
        TextStyle style{text.fontSize * widget.pixelScale, text.color, text.bold, text.alignment};
        std::string_view words = WithoutTags(text.text);
        // Tags are removed first, so the caption is cut from the words as they are read on screen.
        if (OnBar(widget)) words = BarCaption(words);
        DrawText(list, fonts, words, widget.screen, style, widget.alpha);
    }
}

void WidgetPainter::PaintImage(const engine::UIWidget& widget, ImDrawList& list, glm::vec2 screen) const {
    const engine::Image& image = *widget.image;
    // The tint multiplies the image's colour, alpha included, so a disabled colour can fade the
    // image or hide it completely.
    glm::vec4 color = image.color * ButtonTint(widget);
    if (color.a <= 0) return;
    // When DrawIcon returns false, the image goes on to be drawn as a plain shape.
    if (IsIconSprite(image.sprite) && DrawIcon(list, image.sprite, widget.screen, color.a * widget.alpha)) return;
    UiShape shape = ShapeForSprite(image.sprite);
    float rounding = PanelRounding(widget.screen, widget.pixelScale, screen);
    unsigned packed = PackColor(color, widget.alpha);
    if (!IsPartial(image)) {
        // A rounding of 0 marks a panel covering nearly the whole screen, where a shadow has no
        // use. Partial fills get none either.
        if (rounding > 0) DropShadow(list, shape, widget.screen, color.a * widget.alpha, rounding, widget.pixelScale);
        FillShape(list, shape, widget.screen, packed, rounding);
        return;
    }
    if (image.fillMethod == engine::FillMethod::Radial) {
        // The clamp keeps the origin within the table. Origin 2 starts at 270, the top; an amount
        // of 0.25 clockwise sweeps 90 degrees, which fills the upper right quarter.
        float start = radialStart[size_t(std::clamp(image.fillOrigin, 0, 3))];
        float sweep = 360 * image.fillAmount() * (image.fillClockwise ? 1 : -1);
        FillShapeRadial(list, shape, widget.screen, packed, start, sweep);
        return;
    }
    FillShapeFromEdge(list, shape, widget.screen, packed, rounding, EdgeOf(image), image.fillAmount());
}

void WidgetPainter::PaintRawImage(const engine::UIWidget& widget, ImDrawList& list, glm::vec2 screen) const {
    const engine::RawImage& picture = *widget.rawImage;
    if (picture.color.a <= 0) return;
    float rounding = PanelRounding(widget.screen, widget.pixelScale, screen);
    // Without a texture name the picture is a flat panel in its own colour. With one, it becomes a
    // gradient from top to bottom, tinted by that colour.
    if (picture.texture.empty()) {
        FillShape(list, UiShape::Box, widget.screen, PackColor(picture.color, widget.alpha), rounding);
        return;
    }
    ImVec2 low{widget.screen.min.x, widget.screen.min.y}, high{widget.screen.max().x, widget.screen.max().y};
    unsigned top = PackColor(pictureTop * picture.color, widget.alpha);
    unsigned bottom = PackColor(pictureBottom * picture.color, widget.alpha);
    // Colours go clockwise from the upper left corner, so the first two are the top edge and the
    // last two the bottom.
    list.AddRectFilledMultiColor(low, high, top, top, bottom, bottom);
}

void WidgetPainter::PaintSlider(const engine::UIWidget& widget, ImDrawList& list) const {
    const engine::Slider& slider = *widget.slider;
    const engine::ScreenRect& bar = widget.screen;
    // Half the shorter side gives the track fully round ends.
    float rounding = std::min(bar.size.x, bar.size.y) * 0.5f;
    FillShape(list, UiShape::Box, bar, PackColor(slider.backgroundColor, widget.alpha), rounding);
    // The fill sits a little inside the track, so the track reads as its frame.
    engine::ScreenRect inner = bar;
    // A bar 40 high at scale 1 gets an inset of 4.8, the smaller of 4.8 and 5, which leaves a fill
    // 30.4 high.
    float inset = std::min(bar.size.y * 0.12f, 4 * widget.pixelScale + 1);
    inner.min += glm::vec2(inset);
    // Takes off the inset twice because min has already moved in by one, and the far side must
    // move in as well.
    inner.size -= glm::vec2(2 * inset);
    // The rounding follows the smaller inner bar, and at low values FillShapeFromEdge clips the
    // fill, so its left end stays round.
    FillShapeFromEdge(list, UiShape::Box, inner, PackColor(slider.fillColor, widget.alpha),
                      std::min(inner.size.x, inner.size.y) * 0.5f, FillEdge::Left, slider.normalizedValue());
}

// Gives a button without an image a visible body: a default colour times the button's tint, with
// the shadow drawn first so the panel covers it.
void WidgetPainter::PaintBareButton(const engine::UIWidget& widget, ImDrawList& list, glm::vec2 screen) const {
    glm::vec4 color = bareButtonColor * ButtonTint(widget);
    float rounding = PanelRounding(widget.screen, widget.pixelScale, screen);
    DropShadow(list, UiShape::Box, widget.screen, color.a * widget.alpha, rounding, widget.pixelScale);
    FillShape(list, UiShape::Box, widget.screen, PackColor(color, widget.alpha), rounding);
}

}  // namespace client
