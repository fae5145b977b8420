// The level-flow menus: the play menu, the level-completed and level-failed panels, the main menu
// and the interface manager. The game never completes or fails a level, so scenes place the two
// panels hidden; the play menu opens the completed one when a level completes.
#include <nlohmann/json.hpp>

#include "platform/animation/Animator.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabHelpers.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "presentation/MenusPrefabs.h"
#include "presentation/UICompleted.h"
#include "presentation/UIFail.h"
#include "presentation/UIMainMenu.h"
#include "presentation/UIManager.h"
#include "presentation/UIPlayMenu.h"
#include "presentation/Widgets.h"
#include "presentation/Palette.h"

using namespace engine::prefab;

namespace {

using namespace palette;

// The caption is a child of the button with the button's own size of 380 by 110, so its text
// centres on the face. The button is returned for the caller to attach its listener.
engine::Button* Captioned(BuildContext& context, SceneObject& parent, std::string name, glm::vec2 position, std::string caption,
                          glm::vec4 color) {
    engine::Button* button = widgets::PushButton(context, parent, std::move(name), centre, position, {380, 110}, color);
    widgets::Label(context, *button->gameObject(), "Caption", centre, {0, 0}, {380, 110}, 48, std::move(caption));
    return button;
}

// Makes the object a canvas of its own with a shade and a centred panel, and returns the panel, so
// contents are placed from the card's centre. The heading spans 165 to 275 above that centre,
// inside the half height of 320; contents should stay below 165.
SceneObject& Card(BuildContext& context, SceneObject& object, int sortOrder, std::string heading) {
    object.AddComponent<engine::Canvas>()->sortOrder = sortOrder;
    widgets::Shade(context, object);
    SceneObject& card = *widgets::Panel(context, object, "Card", centre, {0, 0}, {860, 640}, {1, 0.97f, 0.9f, 1})->gameObject();
    widgets::Label(context, card, "Heading", centre, {0, 220}, {800, 110}, 64, std::move(heading))->color = ink;
    return card;
}

// The component is added before the buttons because their listeners need its pointer. Each button
// sits in a row object of its own, and UICompleted is given the rows, not the buttons. The rows
// span -25 to 105 and -215 to -85, leaving 60 between them.
void RegisterCompleted() {
    engine::PrefabRegistry::Instance().Register(
        {"UICompleted", {}, [](SceneObject& object, const PrefabParams&, BuildContext& context) {
             SceneObject& card = Card(context, object, 16, "LEVEL COMPLETE!");
             auto* completed = object.AddComponent<UICompleted>();
             // The animator goes on the same object as the component; nothing further is set on it
             // here.
             completed->originAnim = object.AddComponent<engine::Animator>();
             completed->UIClaim = widgets::Rect(context, card, "UIClaim", centre, {0, 40}, {800, 130});
             completed->UIThanks = widgets::Rect(context, card, "UIThanks", centre, {0, -150}, {800, 130});
             Captioned(context, *completed->UIClaim, "Claim", {0, 0}, "CLAIM", {0.3f, 0.72f, 0.35f, 1})
                 ->onClick.AddListener(completed, &UICompleted::GetClaim);
             Captioned(context, *completed->UIThanks, "Next", {0, 0}, "NEXT LEVEL", {0.95f, 0.55f, 0.15f, 1})
                 ->onClick.AddListener(completed, &UICompleted::NextLevel);
         }});
}

// The contents are stacked by hand with 15 between them: the face ends at -35, the text spans -50
// to -130 and the button starts at -145, ending at -255 above the card's edge at -320. A taller
// item means moving those below it.
void RegisterFail() {
    engine::PrefabRegistry::Instance().Register(
        {"UIFail", {}, [](SceneObject& object, const PrefabParams&, BuildContext& context) {
             SceneObject& card = Card(context, object, 16, "SO CLOSE!");
             auto* fail = object.AddComponent<UIFail>();
             engine::Image* face = widgets::Panel(context, card, "Emoji", centre, {0, 60}, {190, 190}, {1, 1, 1, 1});
             face->sprite = "icon.oops";
             // The component gets the whole object here, but the text widget itself for the
             // message.
             fail->emoji = face->gameObject();
             fail->levelFailText = widgets::Label(context, card, "Text", centre, {0, -90}, {800, 80}, 40,
                                                  "No worries, give it another go!");
             fail->levelFailText->color = {0.3f, 0.3f, 0.35f, 1};
             Captioned(context, card, "Retry", {0, -200}, "TRY AGAIN", {0.3f, 0.72f, 0.35f, 1})->onClick.AddListener(fail, &UIFail::Retry);
         }});
}

// The names are matched as strings, so each entry in this list must be spelled exactly as in the
// lookups of the builder below. All are optional references, so a scene may leave out the parts it
// does not have.
void RegisterPlayMenu() {
    static const char* refs[] = {"ProgressBarGoTransform", "ProgressStartPos", "CoinGoTransform", "CoinStartPos",
                                 "miniGameTapTap",         "progressBarObject", "coinObject",     "CompletedPanel",
                                 "sliderLevelProgress",    "sliderTapTap",      "sliderBaleProgress", "fill"};
    std::vector<ParamDescription> params;
    for (const char* name : refs) params.push_back(OptionalRef(name));
    engine::PrefabRegistry::Instance().Register(
        {"UIPlayMenu", params, [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             auto* menu = object.AddComponent<UIPlayMenu>();
             // Transforms and objects can be taken straight from the reference. The sliders and
             // the image are components on their objects, so they wait for the deferred step
             // below.
             menu->ProgressBarGoTransform = p.RefTransform("ProgressBarGoTransform");
             menu->ProgressStartPos = p.RefTransform("ProgressStartPos");
             menu->CoinGoTransform = p.RefTransform("CoinGoTransform");
             menu->CoinStartPos = p.RefTransform("CoinStartPos");
             menu->miniGameTapTap = p.Ref("miniGameTapTap");
             menu->progressBarObject = p.Ref("progressBarObject");
             menu->coinObject = p.Ref("coinObject");
             menu->CompletedPanel = p.Ref("CompletedPanel");
             // Four references are held as plain objects until their components can be looked up.
             SceneObject *level = p.Ref("sliderLevelProgress"), *tap = p.Ref("sliderTapTap"), *bale = p.Ref("sliderBaleProgress"),
                         *fill = p.Ref("fill");
             // Deferred so that the components are found even if their objects receive them after
             // this builder has run. The capture is by value because the locals, and p itself, may
             // be gone by then.
             context.Later([=] {
                 menu->sliderLevelProgress = ComponentOf<engine::Slider>(level);
                 menu->sliderTapTap = ComponentOf<engine::Slider>(tap);
                 menu->sliderBaleProgress = ComponentOf<engine::Slider>(bale);
                 menu->fill = ComponentOf<engine::Image>(fill);
             });
         }});
}

// These two prefabs take no parameters and build no widgets: each adds just its component to the
// object the scene places.
void RegisterQuietMenus() {
    auto& registry = engine::PrefabRegistry::Instance();
    registry.Register({"UIMainMenu", {}, [](SceneObject& object, const PrefabParams&, BuildContext&) { object.AddComponent<UIMainMenu>(); }});
    registry.Register({"UIManager", {}, [](SceneObject& object, const PrefabParams&, BuildContext&) { object.AddComponent<UIManager>(); }});
}

}  // namespace

// The four registrations do not depend on one another, so their order is free.
// RegisterPresentationPrefabs calls this with its own.
void RegisterMenuPrefabs() {
    RegisterCompleted();
    RegisterFail();
    RegisterPlayMenu();
    RegisterQuietMenus();
}
