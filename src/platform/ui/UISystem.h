// UISystem: the widgets of every active canvas, laid out on the screen, for renderers, pointers,
// the autopilot and scenarios.
//
//     for (const UIWidget& widget : ui.Widgets()) draw(widget);      // back to front
//     ui.Press("Canvas/Panel/BuyButton");                             // what a scenario step does
//
// Widgets() rebuilds the list on each call from the live hierarchy, so it is always current; the
// pointers in it stay valid until the next frame runs. Each frame the system also turns the
// pointer's presses into clicks (a press and release on the same button) and slider drags.
//
// Index: UIWidget | UISystem (access, widgets, finding buttons, pointer)
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Runtime.h"
#include "platform/ui/ScreenRect.h"

namespace engine {

class Button;
class Canvas;
class Image;
class RawImage;
class SceneObject;
class Slider;
class Text;
class UIRect;

// One object with something to draw or press, as a renderer needs it. Null pointers are absent
// or disabled components.
struct UIWidget {
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
    const UIRect* rect = nullptr;    // null: the object fills its parent
    Text* text = nullptr;
    Image* image = nullptr;
    RawImage* rawImage = nullptr;
    Slider* slider = nullptr;
    Button* button = nullptr;
    ScreenRect screen;               // pixels, top-left origin
    float pixelScale = 1;            // screen pixels per reference pixel (font sizes, borders)
    float alpha = 1;                 // canvas group alphas multiplied down the hierarchy
    bool interactable = true;        // no canvas group above takes interaction away
    bool blocksRaycasts = true;
    bool worldSpace = false;
    float depth = 0;                 // world-space: distance in front of the camera
};

struct ClickableButton {
    Button* button = nullptr;
    std::string path;                // the object's path, for Press
    ScreenRect screen;
};

class UISystem : public System {
public:
    static UISystem& Current();      // of the current runtime

    // Widgets of every active canvas, canvases by sortOrder, each in hierarchy order (parents
    // before children, children in sibling order): the order to draw them in.
    const std::vector<UIWidget>& Widgets();
    const std::vector<Canvas*>& Canvases();   // active canvases, in drawing order

    // Buttons. Press clicks the button on the object at this path (active scene first, then the
    // objects that survive loads); false when there is none or it ignored the click.
    static Button* FindButtonByPath(std::string_view path);
    bool Press(std::string_view path);
    std::vector<ClickableButton> ClickableButtons();   // active and interactable, on screen

    // Pointer. The topmost widget under a screen point that takes pointers, or null.
    const UIWidget* Raycast(glm::vec2 screenPoint);
    bool IsPointerOverUI(glm::vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }

    // Called by canvases.
    void CanvasActivated(Canvas* canvas);
    void CanvasDeactivated(Canvas* canvas);

private:
    void Frame(float delta) override;
    void OnObjectDestroyed(SceneObject* object) override;
    void HandlePointer();
    SceneObject* PressTarget(glm::vec2 screenPoint);
    void DragSlider(Slider& slider, float screenX);
    void Rebuild();
    void LayOutScreenCanvas(Canvas* canvas, glm::vec2 screenSize);
    void LayOutWorldCanvas(Canvas* canvas);

    std::vector<Canvas*> canvases;           // in activation order
    std::vector<Canvas*> drawOrder;
    std::vector<UIWidget> widgets;
    SceneObject* pressedObject = nullptr;    // the button or slider a held pointer went down on
};

}  // namespace engine
