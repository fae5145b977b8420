// WorldCaptions: the words written on things in the world (RenderList::captions), drawn on the
// interface layer at the place and size the camera sees them, under the HUD's widgets.
#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "platform/ui/ScreenRect.h"

struct ImDrawList;

namespace client {

struct RenderList;
struct UiFonts;
struct WorldCaption;

// Where a caption lands on a screen of this size (pixels, y down), or nothing when it is behind
// the camera or too small to read.
std::optional<engine::ScreenRect> CaptionRect(const WorldCaption& caption, const glm::mat4& viewProjection,
                                              glm::vec2 screen);
void PaintWorldCaptions(const RenderList& list, ImDrawList& layer, const UiFonts& fonts, glm::vec2 screen);

}  // namespace client
