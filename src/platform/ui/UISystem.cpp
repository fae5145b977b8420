/*
 * Lays the widgets of the registered canvases out into one flat list in drawing order, and turns
 * the pointer into clicks and slider drags by searching that list. A rebuild sorts the canvases
 * and walks each hierarchy with a ScreenWalk or a WorldWalk, passing group alpha, locks and, for
 * screen canvases, the layout frame from parent to child. Raycasts read the list backwards, so
 * what is drawn last is hit first. Every call to Widgets() refills the same vector, so a UIWidget
 * pointer into it holds only until the next call.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cassert>

#include "platform/camera/Camera.h"
#include "platform/camera/DisplaySettings.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace engine {

namespace {

// A disabled component counts as absent here, so callers need a single null check.
template <class T> T* Live(const SceneObject& object) {
    T* component = object.GetComponent<T>();
    return component && component->isActiveAndEnabled() ? component : nullptr;
}

// What the branch above an object passes down: canvas group alpha and locks.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Groups combine on the way down: alphas of 0.5 and 0.5 give 0.25, and a lock set by one group
    // cannot be lifted by another below it.
    GroupState Below(const SceneObject& object) const {
        GroupState next = *this;
        if (const CanvasGroup* group = Live<CanvasGroup>(object)) {
            next.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            next.interactable = next.interactable && group->interactable;
            next.blocksRaycasts = next.blocksRaycasts && group->blocksRaycasts;
        }
        return next;
    }
};

// The group's lock wins over everything else. A live button or slider takes the pointer even
// without a graphic, while images and texts must ask for it with raycastTarget.
bool TakesPointer(const UIWidget& widget) {
    if (!widget.blocksRaycasts) return false;
    return widget.button || widget.slider || (widget.image && widget.image->raycastTarget) ||
           (widget.rawImage && widget.rawImage->raycastTarget) || (widget.text && widget.text->raycastTarget);
}

// Fills the components of a widget; false when the object has nothing to draw or press.
bool Describe(SceneObject& object, UIWidget& widget) {
    widget.object = &object;
    // The rect is taken even when disabled, and it does not count below: an object with nothing
    // but a UIRect is no widget.
    widget.rect = object.GetComponent<UIRect>();
    widget.text = Live<Text>(object);
    widget.image = Live<Image>(object);
    widget.rawImage = Live<RawImage>(object);
    widget.slider = Live<Slider>(object);
    widget.button = Live<Button>(object);
    return widget.text || widget.image || widget.rawImage || widget.slider || widget.button;
}

// Walks a canvas's branch in drawing order, stopping at nested canvases (they draw on their own).
// Each level's state travels down the recursion, so a walk allocates nothing but the widgets.
template <class Walk> void WalkBranch(SceneObject& object, const typename Walk::State& state, Walk& walk) {
    for (Transform* child : object.transform()->children()) {
        SceneObject& next = *child->gameObject();
        // Skipping an inactive child skips its whole branch, since the recursion starts from it.
        if (!next.activeInHierarchy() || Live<Canvas>(next)) continue;
        // Entered before it is added, so a canvas group on the object itself already applies to
        // its own widget.
        typename Walk::State below = walk.Enter(next, state);
        walk.Add(next, below);
        WalkBranch(next, below, walk);
    }
}

struct ScreenWalk {
    struct State {
        LayoutFrame frame;
        GroupState group;
    };
    // Both walks are filled by brace lists in the LayOut methods, so the order of these fields
    // must match the order of the values there.
    std::vector<UIWidget>& out;
    Canvas* canvas;
    float scaleFactor;
    float screenHeight;

    State Enter(const SceneObject& object, const State& parent) const {
        // The frame is worked out even for objects that draw nothing, because their children are
        // placed inside it.
        return {Layout::Child(parent.frame, object), parent.group.Below(object)};
    }
    void Add(SceneObject& object, const State& state) {
        UIWidget widget;
        if (!Describe(object, widget)) return;
        ScreenPlacement placement = Layout::ToScreen(state.frame, scaleFactor, screenHeight);
        widget.canvas = canvas;
        widget.screen = placement.rect;
        widget.pixelScale = placement.pixelScale;
        widget.alpha = state.group.alpha;
        widget.interactable = state.group.interactable;
        widget.blocksRaycasts = state.group.blocksRaycasts;
        out.push_back(widget);
    }
};

struct WorldWalk {
    using State = GroupState;
    std::vector<UIWidget>& out;
    Canvas* canvas;
    const Camera* camera;

    State Enter(const SceneObject& object, const State& parent) const { return parent.Below(object); }
    void Add(SceneObject& object, const State& group) {
        UIWidget widget;
        if (!Describe(object, widget)) return;
        ScreenPlacement placement = Layout::InWorld(object, *canvas, camera);
        // Only this object's widget is dropped; the walk still goes on to its children, each of
        // which is placed by itself.
        if (!placement.visible) return;
        widget.canvas = canvas;
        widget.screen = placement.rect;
        widget.pixelScale = placement.pixelScale;
        widget.alpha = group.alpha;
        widget.interactable = group.interactable;
        widget.blocksRaycasts = group.blocksRaycasts;
        widget.worldSpace = true;
        widget.depth = placement.depth;
        out.push_back(widget);
    }
};

}  // namespace

UISystem& UISystem::Current() {
    auto* system = Runtime::Current().Get<UISystem>();
    assert(system && "UISystem is not installed");
    return *system;
}

void UISystem::CanvasActivated(Canvas* canvas) {
    // A canvas activated twice must stay in the list once, or its widgets would be laid out and
    // drawn twice.
    if (std::find(canvases.begin(), canvases.end(), canvas) == canvases.end()) canvases.push_back(canvas);
}

void UISystem::CanvasDeactivated(Canvas* canvas) { std::erase(canvases, canvas); }

const std::vector<Canvas*>& UISystem::Canvases() {
    // Sorting a copy leaves the activation order intact for the next call, where it settles ties
    // again.
    drawOrder = canvases;
    // Equal orders keep their activation order. Canvases are few, and an insertion sort, unlike a
    // stable sort, takes no buffer every frame.
    for (size_t i = 1; i < drawOrder.size(); ++i)
        for (size_t j = i; j > 0 && drawOrder[j]->sortOrder < drawOrder[j - 1]->sortOrder; --j)
            std::swap(drawOrder[j], drawOrder[j - 1]);
    return drawOrder;
}

const std::vector<UIWidget>& UISystem::Widgets() {
    Rebuild();
    return widgets;
}

void UISystem::Rebuild() {
    widgets.clear();
    glm::vec2 screen = DisplaySettings::Current().screenSize();
    for (Canvas* canvas : Canvases()) {
        if (canvas->renderMode == CanvasMode::WorldSpace) LayOutWorldCanvas(canvas);
        else LayOutScreenCanvas(canvas, screen);
    }
}

void UISystem::LayOutScreenCanvas(Canvas* canvas, glm::vec2 screenSize) {
    SceneObject& root = *canvas->gameObject();
    ScreenWalk walk{widgets, canvas, canvas->ScaleFactor(screenSize), screenSize.y};
    // WalkBranch visits only children, so the canvas object's own group and widget are handled
    // here first.
    ScreenWalk::State state{Layout::Root(canvas->LayoutSize(screenSize)), GroupState{}.Below(root)};
    walk.Add(root, state);
    WalkBranch(root, state, walk);
}

void UISystem::LayOutWorldCanvas(Canvas* canvas) {
    SceneObject& root = *canvas->gameObject();
    WorldWalk walk{widgets, canvas, Camera::Main()};
    GroupState state = GroupState{}.Below(root);
    walk.Add(root, state);
    WalkBranch(root, state, walk);
}

Button* UISystem::FindButtonByPath(std::string_view path) {
    Runtime& runtime = Runtime::Current();
    SceneObject* object = runtime.activeScene().FindByPath(path);
    if (!object) object = runtime.persistentScene().FindByPath(path);
    return object ? object->GetComponent<Button>() : nullptr;
}

bool UISystem::Press(std::string_view path) {
    // Goes straight to the button without a raycast, so it makes no difference here whether
    // another widget covers it. The result is whatever Click reports.
    Button* button = FindButtonByPath(path);
    return button && button->Click();
}

std::vector<ClickableButton> UISystem::ClickableButtons() {
    std::vector<ClickableButton> found;
    for (const UIWidget& widget : Widgets())
        if (widget.button && widget.button->IsInteractable())
            found.push_back({widget.button, widget.object->Path(), widget.screen});
    return found;
}

const UIWidget* UISystem::Raycast(glm::vec2 screenPoint) {
    const std::vector<UIWidget>& list = Widgets();
    // The list runs back to front, so the first match from the end is the topmost widget. Widgets
    // that take no pointer are passed over and let the point through to those behind.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (TakesPointer(*it) && it->screen.Contains(screenPoint)) return &*it;
    return nullptr;
}

void UISystem::Frame(float delta) { HandlePointer(); }

void UISystem::OnObjectDestroyed(SceneObject* object) {
    // A held press must not outlive its object: HandlePointer would read the pointer in the next
    // frame.
    if (object == pressedObject) pressedObject = nullptr;
    std::erase_if(canvases, [object](const Canvas* canvas) { return canvas->gameObject() == object; });
}

SceneObject* UISystem::PressTarget(glm::vec2 screenPoint) {
    const UIWidget* hit = Raycast(screenPoint);
    if (!hit) return nullptr;
    // A press on a button's label or icon presses the button.
    for (SceneObject* at = hit->object; at; at = at->parentObject()) {
        if (Live<Button>(*at) || Live<Slider>(*at)) return at;
        // The climb ends at the widget's own canvas, after testing that object too, so a nested
        // canvas does not press a button that lies above it.
        if (at == hit->canvas->gameObject()) break;
    }
    return nullptr;
}

// Sets the value from where the pointer stands along the slider's laid-out width. With a left edge
// at 100 and a width of 200, x = 150 gives 0.25 and x = 400 is clamped to 1. A slider without
// width is skipped, which also avoids dividing by zero, and one missing from the list keeps its
// value.
void UISystem::DragSlider(Slider& slider, float screenX) {
    for (const UIWidget& widget : Widgets()) {
        if (widget.slider != &slider || widget.screen.size.x <= 0) continue;
        slider.SetNormalizedValue(std::clamp((screenX - widget.screen.min.x) / widget.screen.size.x, 0.0f, 1.0f));
        return;
    }
}

// A press picks the target, which is kept across frames until the release. Press and release are
// handled in this order in one call, so a tap that begins and ends within a single frame still
// clicks.
void UISystem::HandlePointer() {
    const InputState& input = Input::state();
    if (input.pointerPressed) pressedObject = PressTarget(input.pointerPressPosition);
    if (!pressedObject) return;
    // The slider follows as long as the pointer is held, even outside its rectangle. In the frame
    // of the release the release position counts, so the last value is where the pointer let go.
    if (Slider* slider = Live<Slider>(*pressedObject); slider && slider->IsInteractable())
        DragSlider(*slider, input.pointerReleased ? input.pointerReleasePosition.x : input.pointerPosition.x);
    if (!input.pointerReleased) return;
    SceneObject* pressed = pressedObject;
    // Cleared before the checks below, so the press ends with this release whether or not it
    // becomes a click.
    pressedObject = nullptr;
    // The target is looked up again in a fresh layout, so a button that has since moved away or
    // been covered is not clicked either.
    if (PressTarget(input.pointerReleasePosition) != pressed) return;   // slid off: no click
    if (Button* button = Live<Button>(*pressed)) button->Click();
}

}  // namespace engine
