// WorldCaptions: the words written on things in the world (RenderList::captions), drawn on the
// interface layer at the place and size the camera sees them, under the HUD's widgets.
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/ScreenRect.h"

struct ImDrawList;

namespace client {

class LabelPlacement;
struct RenderList;
struct UiFonts;
struct WorldCaption;

// Where a caption lands on a screen of this size (pixels, y down), or nothing when it is behind
// the camera or too small to read.
std::optional<engine::ScreenRect> CaptionRect(const WorldCaption& caption, const glm::mat4& viewProjection,
                                              glm::vec2 screen);
// Carries points of words laid on a thing's face (a caption with `across`) from their flat layout
// (pixels right and down from the words' middle, metresPerPixel on the face) to the screen, turned
// so that they read left to right from the camera's side of the face.
class CaptionFace {
public:
    CaptionFace(const WorldCaption& caption, float metresPerPixel, const glm::mat4& view, const glm::mat4& projection,
                glm::vec2 screen);
    glm::vec2 operator()(glm::vec2 flat) const;

private:
    glm::vec3 at, across, up;
    glm::mat4 viewProjection;
    glm::vec2 screen;
};

// Gives each pile's "×N" a slot in `placement`, so it steps aside from the HUD and from other labels:
// slots[i] is caption i's (noCaptionSlot for words that stay on their thing).
inline constexpr size_t noCaptionSlot = size_t(-1);
void MeasureWorldCaptions(const RenderList& list, const UiFonts& fonts, glm::vec2 screen, LabelPlacement& placement,
                          std::vector<size_t>& slots);
void PaintWorldCaptions(const RenderList& list, ImDrawList& layer, const UiFonts& fonts, glm::vec2 screen,
                        const LabelPlacement* placement = nullptr, std::span<const size_t> slots = {});

}  // namespace client
