// Icons: the small pictures the HUD and panels name by sprite ("icon.money", "icon.speed"...), drawn
// from shapes in the game's palette, so the client needs no image files.
#pragma once
#include <string_view>

#include "platform/ui/ScreenRect.h"

struct ImDrawList;

namespace client {

bool IsIconSprite(std::string_view sprite);
// Draws the icon filling rect (kept square, centred); alpha fades it. False for unknown names.
bool DrawIcon(ImDrawList& list, std::string_view sprite, const engine::ScreenRect& rect, float alpha);

}  // namespace client
