// MapKeys: the franchise map with keys and a gamepad. M (or the pad's Y) opens the map; while it is
// open Tab / Shift+Tab (the pad's shoulders) move a highlight over its buttons, Enter (A)
// presses the highlighted one and Escape (B) closes the map. The movement keys and the stick keep
// walking, so nothing here takes a key the game already uses.
//
// The highlight tints the button's own image, so the client's widget drawing shows it as it is.
#pragma once
#include <string>

#include <glm/glm.hpp>

union SDL_Event;

namespace engine {
class Button;
}

namespace client {

class MapKeys {
public:
    static constexpr const char* mapButtonPath = "Map/MapHud/Button";
    static constexpr const char* panelPath = "Map/MapPanel";
    static constexpr const char* closePath = "Map/MapPanel/CloseButton";

    void Handle(const SDL_Event& event);

    // The same moves, for tests and other input: open or close, step the highlight, press it.
    void ToggleMap();
    void Step(int direction);
    void PressFocused();
    const std::string& focusedPath() const { return focused; }

private:
    static bool MapOpen();
    void Highlight(engine::Button* button, const std::string& path);
    void ClearHighlight();

    std::string focused;
    engine::Button* tinted = nullptr;
    glm::vec4 tintedColor{1};
};

}  // namespace client
