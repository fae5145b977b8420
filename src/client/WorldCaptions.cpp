#include "client/WorldCaptions.h"

#include "client/RenderList.h"
#include <algorithm>
#include <cfloat>

#include <imgui.h>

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
    if (clip.w <= 1e-6f) return std::nullopt;
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec2((ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y);
}

}  // namespace

std::optional<engine::ScreenRect> CaptionRect(const WorldCaption& caption, const glm::mat4& viewProjection,
                                              glm::vec2 screen) {
    auto middle = ToScreen(caption.at, viewProjection, screen);
    auto above = ToScreen(caption.at + glm::vec3(0, caption.height, 0), viewProjection, screen);
    if (!middle || !above) return std::nullopt;
    float pixels = glm::distance(*middle, *above);
    if (caption.count) pixels = std::max(pixels, smallestCount * screen.y / 720);
    if (pixels < smallestReadable) return std::nullopt;
    glm::vec2 size{pixels * widthPerHeight, pixels * 1.3f};
    return engine::ScreenRect{*middle - size * 0.5f, size};
}

void PaintWorldCaptions(const RenderList& list, ImDrawList& layer, const UiFonts& fonts, glm::vec2 screen) {
    glm::mat4 viewProjection = list.projection * list.view;
    for (const WorldCaption& caption : list.captions) {
        auto rect = CaptionRect(caption, viewProjection, screen);
        if (!rect) continue;
        TextStyle style{rect->size.y / 1.3f, caption.color, true, engine::TextAlignment::Center};
        if (caption.count) {
            float width = fonts.BoldWidth(caption.text, style.pixels, style.pixels * float(caption.text.size())) + style.pixels * 0.9f;
            engine::ScreenRect pill{{rect->center().x - width * 0.5f, rect->min.y}, {width, rect->size.y}};
            FillShape(layer, UiShape::Box, pill, PackColor(countPill, 1), pill.size.y * 0.5f);
        }
        DrawText(layer, fonts, caption.text, *rect, style, 1);
    }
}

}  // namespace client
