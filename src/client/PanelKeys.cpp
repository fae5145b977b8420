/*
 * Turns key and gamepad events into clicks on interface buttons. FromEvent maps an event to a
 * PanelKey; Apply sends that to the topmost panel's sorted buttons or, with no panel open, to a
 * play-screen button found by its tag; Paint draws the ring. Apply and Paint share one static
 * focus path and rebuild the button list on each call, so no button pointer outlives a call.
 */
#include "client/PanelKeys.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <imgui.h>

#include "client/MapKeys.h"
#include "platform/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"

namespace client {

namespace {

constexpr const char* closeName = "Close";
constexpr const char* shadeName = "Dim";

// The focus is kept by path, so that it survives the widget list being rebuilt each frame.
std::string& FocusPath() {
    static std::string path;
    return path;
}

engine::UISystem* Interface() {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    return engine::Runtime::Current().Get<engine::UISystem>();
}

// The topmost open panel's canvas, or null on the play screen. A panel is known by the shade it
// lays over the game (a widget named "Dim"), whoever built it.
engine::Canvas* OpenPanel(engine::UISystem& ui) {
    engine::Canvas* top = nullptr;
    // The last matching widget wins, so the result depends on the order of Widgets(). Shades in
    // world space are passed over.
    for (const engine::UIWidget& widget : ui.Widgets())
        if (widget.object->name == shadeName && !widget.worldSpace) top = widget.canvas;
    return top;
}

// The walk starts at the object's own transform, so an object counts as under itself.
bool Under(const engine::SceneObject* object, const engine::SceneObject* root) {
    for (const engine::Transform* at = object->transform(); at; at = at->parent())
        if (at->gameObject() == root) return true;
    return false;
}

// The panel's buttons top to bottom, left to right; the close control last.
std::vector<engine::ClickableButton> PanelButtons(engine::UISystem& ui, engine::Canvas& panel) {
    std::vector<engine::ClickableButton> buttons;
    for (engine::ClickableButton& button : ui.ClickableButtons())
        if (Under(button.button->gameObject(), panel.gameObject())) buttons.push_back(std::move(button));
    auto isClose = [](const engine::ClickableButton& b) { return b.button->gameObject()->name == closeName; };
    std::stable_sort(buttons.begin(), buttons.end(), [&](const engine::ClickableButton& a, const engine::ClickableButton& b) {
        // With the close control last, a fresh focus lands on it only when the panel has no other
        // button.
        if (isClose(a) != isClose(b)) return isClose(b);
        if (std::abs(a.screen.center().y - b.screen.center().y) > 1) return a.screen.center().y < b.screen.center().y;
        return a.screen.center().x < b.screen.center().x;
    });
    return buttons;
}

// Gives -1 when the remembered path belongs to another panel or its button is gone.
int FocusIndex(const std::vector<engine::ClickableButton>& buttons) {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].path == FocusPath()) return int(i);
    return -1;
}

// The focused button, moving the focus to the first one when it is not on this panel.
const engine::ClickableButton* Focused(const std::vector<engine::ClickableButton>& buttons) {
    if (buttons.empty()) return nullptr;
    int index = FocusIndex(buttons);
    if (index < 0) {
        FocusPath() = buttons.front().path;
        index = 0;
    }
    return &buttons[size_t(index)];
}

// The first button with the tag decides the result: if its Click returns false, no later one is
// tried.
bool PressTagged(engine::UISystem& ui, const char* tag) {
    for (const engine::ClickableButton& button : ui.ClickableButtons())
        if (button.button->gameObject()->tag == tag) return button.button->Click();
    return false;
}

bool ApplyOnPanel(PanelKey key, std::vector<engine::ClickableButton> buttons) {
    const engine::ClickableButton* focused = Focused(buttons);
    if (!focused) return false;
    int count = int(buttons.size());
    // Focused has just put the path on one of these buttons, so the index is not -1 here.
    int index = FocusIndex(buttons);
    switch (key) {
        case PanelKey::Next: FocusPath() = buttons[size_t((index + 1) % count)].path; return true;
        // Adding count first keeps the sum from going negative: with 3 buttons, index 0 gives (0 +
        // 3 - 1) % 3 = 2, the last one.
        case PanelKey::Previous: FocusPath() = buttons[size_t((index + count - 1) % count)].path; return true;
        case PanelKey::Confirm: return focused->button->Click();
        case PanelKey::Back:
            // Back looks for the close control by name, wherever the focus is.
            for (const engine::ClickableButton& button : buttons)
                if (button.button->gameObject()->name == closeName) return button.button->Click();
            return false;
        // Rewards ends here, so it does nothing while a panel is open.
        default: return false;
    }
}

}  // namespace

std::optional<PanelKey> PanelKeys::FromEvent(const SDL_Event& event, bool debugKeys) {
    // Repeats are dropped, so holding Enter clicks once.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        switch (event.key.keysym.sym) {
            case SDLK_TAB: return (event.key.keysym.mod & KMOD_SHIFT) ? PanelKey::Previous : PanelKey::Next;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: return PanelKey::Confirm;
            // The explicit optional is needed because nullopt and a bare PanelKey have no common
            // type.
            case SDLK_SPACE: return debugKeys ? std::nullopt : std::optional(PanelKey::Confirm);
            case SDLK_ESCAPE: return PanelKey::Back;
            case SDLK_g: return PanelKey::Rewards;
            default: return std::nullopt;
        }
    }
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        switch (event.cbutton.button) {
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PanelKey::Next;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PanelKey::Previous;
            case SDL_CONTROLLER_BUTTON_A: return PanelKey::Confirm;
            case SDL_CONTROLLER_BUTTON_B: return PanelKey::Back;
            case SDL_CONTROLLER_BUTTON_START: return PanelKey::Settings;
            case SDL_CONTROLLER_BUTTON_X: return PanelKey::Rewards;
            default: return std::nullopt;
        }
    }
    return std::nullopt;
}

namespace {

// The franchise map has keys of its own; while it is open they alone serve it.
bool MapOpen() {
    // Current() is used unchecked, so Interface() must have found a runtime first, as it has in
    // Apply.
    engine::Runtime& runtime = engine::Runtime::Current();
    engine::SceneObject* map = runtime.activeScene().FindByPath(MapKeys::panelPath);
    // A map that exists in the scene but is hidden does not count as open.
    return map && map->activeInHierarchy();
}

}  // namespace

bool PanelKeys::PanelOpen() {
    engine::UISystem* ui = Interface();
    return ui && OpenPanel(*ui);
}

bool PanelKeys::Apply(PanelKey key) {
    engine::UISystem* ui = Interface();
    if (!ui || MapOpen()) return false;
    if (engine::Canvas* panel = OpenPanel(*ui)) {
        if (key == PanelKey::Settings) key = PanelKey::Back;   // Start closes what it can open
        return ApplyOnPanel(key, PanelButtons(*ui, *panel));
    }
    // A path left over from a closed panel would make Paint ring the next panel's first button
    // before any key was pressed.
    FocusPath().clear();
    switch (key) {
        case PanelKey::Back:
        case PanelKey::Settings: return PressTagged(*ui, settingsTag);
        case PanelKey::Rewards: return PressTagged(*ui, rewardsTag);
        default: return false;
    }
}

void PanelKeys::Paint(ImDrawList& list, glm::vec2 screen) {
    engine::UISystem* ui = Interface();
    // An empty path means no key has set a focus yet, so no ring is drawn.
    if (!ui || FocusPath().empty()) return;
    engine::Canvas* panel = OpenPanel(*ui);
    if (!panel) return;
    std::vector<engine::ClickableButton> buttons = PanelButtons(*ui, *panel);
    // This may move the focus to the first button when the panel has changed since the last key.
    const engine::ClickableButton* focused = Focused(buttons);
    if (!focused) return;
    // A 1080-high screen gives 6 pixels; below 540 the width stays at 3.
    float thickness = std::max(3.0f, screen.y / 180);
    ImVec2 min{focused->screen.min.x - thickness, focused->screen.min.y - thickness};
    ImVec2 max{focused->screen.max().x + thickness, focused->screen.max().y + thickness};
    list.AddRect(min, max, IM_COL32(255, 255, 255, 255), thickness * 2, 0, thickness);
    // The dark line runs one thickness further out. At thickness 6 the white stroke covers about 3
    // to 9 pixels outside the button and this one about 10 to 14, which keeps the ring visible on
    // pale panels.
    list.AddRect({min.x - thickness, min.y - thickness}, {max.x + thickness, max.y + thickness}, IM_COL32(60, 40, 20, 200),
                 thickness * 3, 0, thickness * 0.6f);
}

}  // namespace client
