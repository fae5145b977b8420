// PanelKeys: the open panel's buttons for keys and the gamepad. While a panel is open (a canvas
// whose shade, a widget named "Dim", covers the play screen) one of its buttons has the focus and a ring
// around it: Tab (Shift+Tab back), the d-pad's sides or the shoulders move it, Enter or the pad's A
// presses it, Escape or the pad's B presses the panel's close control. With no panel open, Escape
// or the pad's Start opens the settings and G or the pad's X the free rewards (the play-screen
// buttons tagged for them). The franchise map is left to its own keys.
//
// Index: keys | applying | drawing
#pragma once
#include <optional>

#include <glm/glm.hpp>

struct ImDrawList;
union SDL_Event;

namespace client {

enum class PanelKey { Next, Previous, Confirm, Back, Settings, Rewards };

class PanelKeys {
public:
    static constexpr const char* settingsTag = "ui.settings";
    static constexpr const char* rewardsTag = "ui.rewards";

    // The key an event means, if any; Space confirms only without the debug keys.
    static std::optional<PanelKey> FromEvent(const SDL_Event& event, bool debugKeys);
    // Acts on the current runtime's interface; false when the key found nothing to do.
    static bool Apply(PanelKey key);
    static bool PanelOpen();   // of the current runtime
    static void Paint(ImDrawList& list, glm::vec2 screen);
};

}  // namespace client
