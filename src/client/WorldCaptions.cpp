/*
 * Puts words that hang on things in the world onto the interface layer: a caption's point is
 * projected, its height on the screen sets the text size, and the letters are drawn flat to the
 * screen or laid on the thing's face. CaptionRect is the shared measure, so measuring and painting
 * agree on which captions show and how large. MeasureWorldCaptions books slots for counts, and
 * PaintWorldCaptions, given the same list, adds the shifts found for them. The 1.3 between text
 * size and box height is multiplied in by CaptionRect and divided out elsewhere, so those places
 * must change together.
 */
#include "client/WorldCaptions.h"

#include "client/RenderList.h"
#include <algorithm>
#include <cfloat>

#include <imgui.h>

#include "client/LabelPlacement.h"
#include "client/UiDraw.h"
#include "client/UiLayer.h"

namespace client {

namespace {

constexpr float smallestReadable = 6;    // pixels
constexpr float widthPerHeight = 14;     // room a caption may take, in its own heights
constexpr float smallestCount = 17;      // pixels on a 720-pixel-high screen
constexpr glm::vec4 countPill{0.12f, 0.1f, 0.16f, 0.8f};

std::optional<glm::vec2> ToScreen(glm::vec3 world, const glm::mat4& viewProjection, glm::vec2 screen) {
    glm::vec4 clip = viewProjection * glm::vec4(world, 1);
    // At or behind the camera w is not positive, and dividing by it would give a mirrored or
    // endless point.
    if (clip.w <= 1e-6f) return std::nullopt;
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // NDC y points up and pixel y down, hence the minus: on a 1280 by 720 screen, NDC (0.5, 0.5)
    // lands at (960, 180).
    return glm::vec2((ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y);
}

}  // namespace

std::optional<engine::ScreenRect> CaptionRect(const WorldCaption& caption, const glm::mat4& viewProjection,
                                              glm::vec2 screen) {
    auto middle = ToScreen(caption.at, viewProjection, screen);
    auto above = ToScreen(caption.at + caption.up * caption.height, viewProjection, screen);
    if (!middle || !above) return std::nullopt;
    float pixels = glm::distance(*middle, *above);
    // Counts are held at 17 pixels per 720 of screen height, so 25.5 on a 1080-pixel screen.
    // Coming before the cut-off below, this keeps a far count in view at sizes where plain words
    // drop out.
    if (caption.count) pixels = std::max(pixels, smallestCount * screen.y / 720);
    if (pixels < smallestReadable) return std::nullopt;
    glm::vec2 size{pixels * widthPerHeight, pixels * 1.3f};
    return engine::ScreenRect{*middle - size * 0.5f, size};
}

namespace {

// Narrows the wide caption box to its words, keeping centre and height. At 20 pixels the margin is
// 18, 9 on each side.
engine::ScreenRect CountPill(const WorldCaption& caption, const engine::ScreenRect& rect, const UiFonts& fonts) {
    float pixels = rect.size.y / 1.3f;
    float width = fonts.BoldWidth(caption.text, pixels, pixels * float(caption.text.size())) + pixels * 0.9f;
    return {{rect.center().x - width * 0.5f, rect.min.y}, {width, rect.size.y}};
}

}  // namespace

void MeasureWorldCaptions(const RenderList& list, const UiFonts& fonts, glm::vec2 screen, LabelPlacement& placement,
                          std::vector<size_t>& slots) {
    glm::mat4 viewProjection = list.projection * list.view;
    // Every caption starts without a slot, so words and counts out of view keep noCaptionSlot and
    // the indices stay in step with list.captions.
    slots.assign(list.captions.size(), noCaptionSlot);
    for (size_t i = 0; i < list.captions.size(); ++i) {
        const WorldCaption& caption = list.captions[i];
        if (!caption.count) continue;
        if (auto rect = CaptionRect(caption, viewProjection, screen))
            slots[i] = placement.Add(CountPill(caption, *rect, fonts), LabelRank::Count);
    }
}

namespace {

// Words on a thing's face: laid out flat round the screen's middle at the size they are seen at,
// then each corner of each letter carried to where that point of the face lands on the screen.
void PaintOnFace(const WorldCaption& caption, const engine::ScreenRect& seen, const RenderList& list, ImDrawList& layer,
                 const UiFonts& fonts, glm::vec2 screen) {
    const float pixels = seen.size.y / 1.3f;
    const float metresPerPixel = caption.height / pixels;
    const CaptionFace face(caption, metresPerPixel, list.view, list.projection, screen);
    const glm::vec2 size{caption.width > 0 ? caption.width / metresPerPixel : seen.size.x, seen.size.y};
    const glm::vec2 middle = screen * 0.5f;
    // Marks where earlier drawings end, so that only the vertices DrawText adds are carried to the
    // face.
    const int first = layer.VtxBuffer.Size;
    TextStyle style{pixels, caption.color, true, engine::TextAlignment::Center};
    DrawText(layer, fonts, caption.text, {middle - size * 0.5f, size}, style, 1);
    for (int index = first; index < layer.VtxBuffer.Size; ++index) {
        ImDrawVert& vertex = layer.VtxBuffer[index];
        glm::vec2 placed = face(glm::vec2(vertex.pos.x, vertex.pos.y) - middle);
        vertex.pos = {placed.x, placed.y};
    }
}

}  // namespace

// Scaled by metresPerPixel, `across` and `up` become world steps for one flat pixel, so the call
// operator needs no further scaling.
CaptionFace::CaptionFace(const WorldCaption& caption, float metresPerPixel, const glm::mat4& view, const glm::mat4& projection,
                         glm::vec2 screen)
    : at(caption.at), across(caption.across * metresPerPixel), up(caption.up * metresPerPixel),
      viewProjection(projection * view), screen(screen) {
    // In this left-handed world words along `across` read left to right for a camera looking along
    // cross(across, up); from the other side they would read mirrored, so they turn round.
    const glm::vec3 cameraForward = glm::inverse(view)[2];
    if (glm::dot(glm::cross(caption.across, caption.up), cameraForward) < 0) across = -across;
}

glm::vec2 CaptionFace::operator()(glm::vec2 flat) const {
    glm::vec4 clip = viewProjection * glm::vec4(at + across * flat.x - up * flat.y, 1);
    // A corner cannot be dropped from a letter's triangles, so w is clamped to keep the division
    // finite instead of rejecting the point as ToScreen does.
    glm::vec2 ndc = glm::vec2(clip) / std::max(clip.w, 1e-6f);
    return {(ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y};
}

void PaintWorldCaptions(const RenderList& list, ImDrawList& layer, const UiFonts& fonts, glm::vec2 screen,
                        const LabelPlacement* placement, std::span<const size_t> slots) {
    glm::mat4 viewProjection = list.projection * list.view;
    for (size_t i = 0; i < list.captions.size(); ++i) {
        const WorldCaption& caption = list.captions[i];
        auto rect = CaptionRect(caption, viewProjection, screen);
        if (!rect) continue;
        if (caption.across != glm::vec3(0)) {
            PaintOnFace(caption, *rect, list, layer, fonts, screen);
            continue;
        }
        // The slots must come from MeasureWorldCaptions on this same list. Without them the
        // caption stays at its own place.
        if (placement && i < slots.size() && slots[i] != noCaptionSlot) rect->min += placement->Shift(slots[i]);
        TextStyle style{rect->size.y / 1.3f, caption.color, true, engine::TextAlignment::Center};
        if (caption.count) FillShape(layer, UiShape::Box, CountPill(caption, *rect, fonts), PackColor(countPill, 1), rect->size.y * 0.5f);
        DrawText(layer, fonts, caption.text, *rect, style, 1);
    }
}

}  // namespace client
