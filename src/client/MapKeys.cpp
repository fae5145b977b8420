/*
 * Drives the map by pressing the game's own buttons through the UI system, so keys and pad take
 * the same route as clicks. Handle translates events into ToggleMap, Step and PressFocused. These
 * share one highlight, remembered as a path, a button pointer and the colour it had before
 * tinting; ClearHighlight runs before each change of highlight or press, so the original colour is
 * put back first.
 */
#include "client/MapKeys.h"

#include <algorithm>
#include <vector>

#include <SDL2/SDL.h>

#include "client/PanelKeys.h"
#include "platform/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISystem.h"

namespace client {

namespace {

const glm::vec4 highlightColor{1, 1, 0.55f, 1};

bool StartsWith(const std::string& text, std::string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// Asked afresh at each step, because the set of clickable buttons can change between key presses.
std::vector<engine::ClickableButton> PanelButtons() {
    std::vector<engine::ClickableButton> buttons = engine::UISystem::Current().ClickableButtons();
    std::erase_if(buttons, [](const engine::ClickableButton& button) { return !StartsWith(button.path, MapKeys::panelPath); });
    return buttons;
}

}  // namespace

bool MapKeys::MapOpen() {
    // The panel may be missing from the current scene, which counts as closed.
    engine::SceneObject* panel = engine::Runtime::Current().activeScene().FindByPath(panelPath);
    return panel && panel->activeInHierarchy();
}

void MapKeys::ToggleMap() {
    if (!MapOpen() && PanelKeys::PanelOpen()) return;   // the map button lies under the panel's shade
    ClearHighlight();
    engine::UISystem::Current().Press(MapOpen() ? closePath : mapButtonPath);
}

void MapKeys::Step(int direction) {
    if (!MapOpen()) return;
    std::vector<engine::ClickableButton> buttons = PanelButtons();
    if (buttons.empty()) return;
    auto at = std::find_if(buttons.begin(), buttons.end(), [this](const auto& button) { return button.path == focused; });
    int count = int(buttons.size());
    // Adding count before the remainder keeps a backward step from going negative: with 5 buttons,
    // index 0 and direction -1 give 4. When nothing is focused, or the focused button is no longer
    // listed, stepping starts at the first button going forward and the last going back.
    int index = at == buttons.end() ? (direction > 0 ? 0 : count - 1) : (int(at - buttons.begin()) + direction + count) % count;
    Highlight(buttons[size_t(index)].button, buttons[size_t(index)].path);
}

void MapKeys::PressFocused() {
    if (!MapOpen() || focused.empty()) return;
    // Copied because ClearHighlight empties focused before the path is used.
    std::string path = focused;
    ClearHighlight();
    engine::UISystem::Current().Press(path);
    // The focus is empty by now, so this lands on the first button listed, or does nothing if the
    // press closed the map.
    Step(1);   // the press may have hidden the button: keep a highlight on what is there now
}

// The tinted button may be gone after a scene load; it is looked up again by its path.
void MapKeys::Highlight(engine::Button* button, const std::string& path) {
    // Must come before the colour is saved: highlighting the same button twice would otherwise
    // store the highlight as its original colour. It also empties focused, so path must not refer
    // to that member.
    ClearHighlight();
    focused = path;
    tinted = button;
    if (auto* face = button->gameObject()->GetComponent<engine::Image>()) {
        tintedColor = face->color;
        face->color = highlightColor;
    }
}

void MapKeys::ClearHighlight() {
    // The stored pointer is only compared until the lookup by path confirms that this button still
    // exists; only then is it followed.
    if (tinted && !focused.empty() && engine::UISystem::FindButtonByPath(focused) == tinted)
        if (auto* face = tinted->gameObject()->GetComponent<engine::Image>()) face->color = tintedColor;
    tinted = nullptr;
    focused.clear();
}

void MapKeys::Handle(const SDL_Event& event) {
    if (!engine::Runtime::HasCurrent()) return;
    // Repeats are ignored, or holding M would flip the map open and shut.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        switch (event.key.keysym.sym) {
            case SDLK_m: ToggleMap(); break;
            case SDLK_TAB: Step((event.key.keysym.mod & KMOD_SHIFT) ? -1 : 1); break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: PressFocused(); break;
            case SDLK_ESCAPE:
                // ToggleMap would open a closed map, so Escape acts only while it is open.
                if (MapOpen()) ToggleMap();
                break;
            default: break;
        }
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        switch (event.cbutton.button) {
            case SDL_CONTROLLER_BUTTON_Y: ToggleMap(); break;
            case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: Step(1); break;
            case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: Step(-1); break;
            case SDL_CONTROLLER_BUTTON_A: PressFocused(); break;
            case SDL_CONTROLLER_BUTTON_B:
                if (MapOpen()) ToggleMap();
                break;
            default: break;
        }
    }
}

}  // namespace client
