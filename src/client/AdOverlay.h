// AdOverlay: the advertisement on screen while the simulated ad service shows one: a full-screen
// panel saying "Advertisement" with the time left and a bar, and a close control in the corner that
// closes it early (no reward). While it shows it takes every press, as a real advertisement would.
#pragma once
#include <glm/glm.hpp>

#include "platform/ui/ScreenRect.h"

struct ImDrawList;

namespace client {

struct UiFonts;

class AdOverlay {
public:
    struct Layout {
        engine::ScreenRect card;
        engine::ScreenRect closeButton;
        engine::ScreenRect bar;
    };
    static Layout LayoutFor(glm::vec2 screen);

    static bool Showing();   // of the current runtime
    // A press while it shows: one on the close control closes the advertisement early. True while
    // it shows, so the press goes no further.
    static bool TakePress(glm::vec2 point, glm::vec2 screen);
    static void Paint(ImDrawList& list, const UiFonts& fonts, glm::vec2 screen);
};

}  // namespace client
