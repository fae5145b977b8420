// The player's prefabs: the character ("Player") with its model, booster visuals, four stack paths,
// labels, arrows and collider; the carried items it fills its stacks with; the off-screen indicator.
// Registering also gives the tutorial its answer to which hinted moments still hold, and the floors
// below their lookout for the character.
#include <optional>

#include <nlohmann/json.hpp>

#include "core/CharacterSighting.h"
#include "core/GamePrefabs.h"
#include "customers/Package.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllers.h"
#include "platform/data/Layers.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabHelpers.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Body.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Look.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "player/PlayerAnimationController.h"
#include "player/PlayerControllerManager.h"
#include "player/PlayerObjectIndicator.h"
#include "player/StackSpline.h"
#include "player/TutorialMoments.h"
#include "stations/Bottle.h"
#include "stations/Chips.h"
#include "stations/Plant.h"
#include "tutorial/TutorialCatchUp.h"

using namespace engine::prefab;

namespace {

constexpr glm::vec3 handsPosition{0, 1.1f, 0.55f};   // where carried stacks stand, in front of the chest

// The default is a small JSON object that names a prefab, so a template parameter left out still
// resolves to the item prefab given here.
ParamDescription Template(std::string name, const char* prefab) {
    return ParamDescription(std::move(name), ParamType::Prefab, json{{"prefab", prefab}});
}

// Every part of the prefabs below is made here. The position is local to the parent, a null look
// leaves a bare object for components or positions, and switching off comes last, once the look is
// attached.
SceneObject* Child(BuildContext& context, SceneObject& parent, std::string name, glm::vec3 localPosition,
                   const char* look = nullptr, bool active = true) {
    SceneObject* child = context.scene.CreateObject(std::move(name), parent.transform());
    child->transform()->SetLocalPosition(localPosition);
    if (look) engine::LookTable::Attach(*child, std::string_view(look));
    if (!active) child->SetActive(false);
    return child;
}

// A stack path: foot, top anchor and the anchor's tangent handle, all starting at the foot.
StackSpline* StackPath(BuildContext& context, SceneObject& root, std::string name, engine::Transform*& anchor,
                       engine::Transform*& tangent, engine::Transform*& foot) {
    // Anchor, tangent and foot are references to fields of the caller, so one call both builds the
    // path and fills the player's handles to it.
    SceneObject* path = Child(context, root, std::move(name), handsPosition);
    auto* spline = path->AddComponent<StackSpline>();
    foot = Child(context, *path, "Base", glm::vec3(0))->transform();
    SceneObject* top = Child(context, *path, "Anchor", glm::vec3(0));
    anchor = top->transform();
    // The tangent hangs under the anchor, not under the path, so moving the anchor carries the
    // tangent along and the bend keeps its shape relative to the top.
    tangent = Child(context, *top, "Tangent", glm::vec3(0))->transform();
    // The spline gets the very transforms the caller receives. It reads their world positions
    // whenever it recomputes its curve, so moving them through the player's fields is enough to
    // bend the stack.
    spline->foot = foot;
    spline->anchor = anchor;
    spline->tangent = tangent;
    path->SetActive(false);   // a path is on only while its kind is carried
    return spline;
}

// A label above the character: a world-space canvas with one text.
engine::Text* Label(BuildContext& context, SceneObject& root, std::string name, glm::vec3 localPosition, std::string text,
                    glm::vec4 color) {
    // The result is the text, one level below the canvas. A caller that wants to hide the whole
    // label has to go up to the parent object.
    SceneObject* canvasObject = Child(context, root, std::move(name), localPosition);
    canvasObject->AddComponent<engine::Canvas>()->renderMode = engine::CanvasMode::WorldSpace;
    SceneObject* textObject = Child(context, *canvasObject, "Text", glm::vec3(0));
    textObject->AddComponent<engine::UIRect>()->SetSize({240, 80});
    auto* label = textObject->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = 48;
    label->bold = true;
    label->color = color;
    return label;
}

// Returns the canvas, switched off and with its ring empty. Showing the bar means activating this
// object, while progress is set on the Image of its "Fill" child.
SceneObject* RadialBar(BuildContext& context, SceneObject& root) {
    SceneObject* canvasObject = Child(context, root, "RadialBar", {0, 2.8f, 0});
    canvasObject->AddComponent<engine::Canvas>()->renderMode = engine::CanvasMode::WorldSpace;
    SceneObject* fill = Child(context, *canvasObject, "Fill", glm::vec3(0));
    fill->AddComponent<engine::UIRect>()->SetSize({80, 80});
    auto* image = fill->AddComponent<engine::Image>();
    image->fillMethod = engine::FillMethod::Radial;
    image->SetFillAmount(0);
    image->color = {1, 0.85f, 0.2f, 1};
    canvasObject->SetActive(false);
    return canvasObject;
}

// The height of 0.96 cancels the model's own offset of -0.96, so the particles start at the height
// of the character's origin, 0. The side is the x offset: -0.15 for the left foot, 0.15 for the
// right.
engine::ParticleEffect* FootParticle(BuildContext& context, SceneObject& model, std::string name, float side) {
    SceneObject* foot = Child(context, model, std::move(name), {side, 0.96f, 0});
    auto* particle = foot->AddComponent<engine::ParticleEffect>();
    particle->duration = 0.4f;
    particle->color = {0.9f, 0.9f, 0.85f, 0.8f};
    particle->size = 0.15f;
    return particle;
}

// Three cases: a given object that already has a Joystick is used as it is, a given object without
// one gets the component added, and with no object a canvas and joystick are built under the
// character. The result is therefore never missing, whatever the level supplies.
engine::Joystick* JoystickFor(BuildContext& context, SceneObject& root, SceneObject* given) {
    if (given) {
        if (auto* joystick = given->GetComponent<engine::Joystick>()) return joystick;
        return given->AddComponent<engine::Joystick>();
    }
    SceneObject* canvasObject = Child(context, root, "JoystickCanvas", glm::vec3(0));
    canvasObject->AddComponent<engine::Canvas>();
    return Child(context, *canvasObject, "Joystick", glm::vec3(0))->AddComponent<engine::Joystick>();
}

// Fills the player's model, animator and wearable fields. Positions of the parts are in the
// model's space, which lies 0.96 below the root: a shoe at 1.0 ends up 0.04 above the character's
// origin, and a glove at 2.0 at 1.04, close to the height of the carried stacks.
void BuildModel(PlayerControllerManager& player, SceneObject& root, BuildContext& context, const PrefabParams& p) {
    SceneObject* model = Child(context, root, "Model", {0, -0.96f, 0}, "player.body");
    player.playerModel = model;
    player.anim = model->AddComponent<engine::Animator>();
    player.standartAnimator = engine::AnimatorControllers::Instance().Load(p.String("standartAnimator"));
    player.vehicleAnimator = engine::AnimatorControllers::Instance().Load(p.String("vehicleAnimator"));
    // Both controllers are loaded up front, but the character starts on foot; the vehicle's is
    // only kept on the player.
    player.anim->SetController(player.standartAnimator);
    auto* steps = model->AddComponent<PlayerAnimationController>();
    // The step effects watch the same Animator the player drives, so the two must go on sharing
    // one instance.
    steps->anim = player.anim;
    steps->leftFootParticle = FootParticle(context, *model, "LeftFootParticle", -0.15f);
    steps->rightFootParticle = FootParticle(context, *model, "RightFootParticle", 0.15f);
    // Shoes, gloves and vehicle are built switched off. They exist from the start, so putting one
    // on only takes activating its object.
    player.Shoe1 = Child(context, *model, "Shoe1", {-0.15f, 1.0f, 0}, "player.shoe", false);
    player.Shoe2 = Child(context, *model, "Shoe2", {0.15f, 1.0f, 0}, "player.shoe", false);
    player.Glove1 = Child(context, *model, "Glove1", {-0.45f, 2.0f, 0.2f}, "player.glove", false);
    player.Glove2 = Child(context, *model, "Glove2", {0.45f, 2.0f, 0.2f}, "player.glove", false);
    player.Vehicle = Child(context, *model, "Vehicle", {0, 0.75f, 0}, "player.vehicle", false);
}

// Each kind gets its own path at the same hands position. The fields ending in "Dirty" belong to
// the chips path: code that moves AnchorPositionDirty bends the chips stack.
void BuildStackPaths(PlayerControllerManager& player, SceneObject& root, BuildContext& context) {
    player.spline = StackPath(context, root, "BottleStack", player.AnchorPosition, player.inTangentPosition,
                              player.AnchorPositionBaseBottle);
    player.splineChips = StackPath(context, root, "ChipsStack", player.AnchorPositionDirty, player.inTangentPositionDirty,
                                   player.AnchorPositionBaseDirty);
    player.splinePackage = StackPath(context, root, "PackageStack", player.AnchorPositionPackage,
                                     player.inTangentPositionPackage, player.AnchorPositionBasePackage);
    player.plantSpline = StackPath(context, root, "PlantStack", player.AnchorPositionPlant, player.inTangentPositionPlant,
                                   player.AnchorPositionBasePlant);
    // Unlike the four paths this point stays active. It gives a picked-up item somewhere to fly
    // to, and the wander state falls back to the character's own position if it is unset.
    player.bottleStackPosition = Child(context, root, "BottleStackPosition", handsPosition)->transform();
}

// The names declared here are looked up again as strings in the builder below and in BuildModel,
// so a renamed parameter has to change in both places. The template defaults must likewise match
// the names under which the items are registered at the end.
void RegisterPlayer() {
    std::vector<ParamDescription> params{
        OptionalRef("joystick"),
        Template("bottleTemplate", "player.Bottle"),
        Template("caseTemplate", "player.Chips"),
        Template("packageTemplate", "player.Package"),
        Template("plantTemplate", "player.Plant"),
        {"standartAnimator", ParamType::String, "player.onfoot"},
        {"vehicleAnimator", ParamType::String, "player.vehicle"},
        {"lerpTime", ParamType::Float, 0.2},
        {"stackTimer", ParamType::Float, 1.0},
        {"bottlesOffset", ParamType::Float, 0.35},
        {"chipsOffset", ParamType::Float, 0.3},
        {"packagesOffset", ParamType::Float, 0.4},
        {"plantStackOffset", ParamType::Float, 0.3},
        {"baseDirtyBottleOffset", ParamType::Float, 0.05},
        {"stackableStackOffset", ParamType::Float, 0.01},
        {"chipsStackOffset", ParamType::Float, 0.01},
        {"packageStackOffset", ParamType::Float, 0.01},
    };
    // The builder captures nothing and takes all it needs from its arguments, so it can run for
    // any number of builds. The manager component is created before the helpers run, because they
    // write straight into its fields.
    engine::PrefabRegistry::Instance().Register(
        {"Player", params, [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             object.tag = "Player";
             object.layer = engine::Layers::ToIndex("Player");
             object.AddComponent<engine::Body>();
             auto* collider = object.AddComponent<engine::CapsuleCollider>();
             collider->radius = 0.45f;
             collider->height = 1.8f;
             // The centre is raised by half the height, 1.8 / 2 = 0.9, so the capsule stands on
             // the object's origin instead of being centred on it.
             collider->center = {0, 0.9f, 0};
             auto* player = object.AddComponent<PlayerControllerManager>();
             player->rb = object.GetComponent<engine::Body>();
             player->col = collider;
             player->bottleTemplate = p.Prefab("bottleTemplate");
             player->caseTemplate = p.Prefab("caseTemplate");
             player->packageTemplate = p.Prefab("packageTemplate");
             player->plantTemplate = p.Prefab("plantTemplate");
             player->lerpTime = p.Float("lerpTime");
             player->stackTimer = p.Float("stackTimer");
             player->bottlesOffset = p.Float("bottlesOffset");
             player->chipsOffset = p.Float("chipsOffset");
             player->packagesOffset = p.Float("packagesOffset");
             player->plantStackOffset = p.Float("plantStackOffset");
             player->baseDirtyBottleOffset = p.Float("baseDirtyBottleOffset");
             player->stackableStackOffset = p.Float("stackableStackOffset");
             player->chipsStackOffset = p.Float("chipsStackOffset");
             player->packageStackOffset = p.Float("packageStackOffset");
             BuildModel(*player, object, context, p);
             BuildStackPaths(*player, object, context);
             // Here maxText is the canvas object, reached from the text through its parent, so the
             // whole label is switched at once.
             player->maxText = Label(context, object, "MaxText", {0, 3.2f, 0}, "MAX", {1, 0.3f, 0.25f, 1})->gameObject()->parentObject();
             player->maxText->SetActive(false);
             player->moneyText = Label(context, object, "MoneyText", {0, 3.6f, 0}, "", {0.4f, 1, 0.4f, 1});
             // Here the text's own object is switched off and its canvas stays active, because
             // moneyText holds the Text component. Showing it again means activating that same
             // object, not its parent.
             player->moneyText->gameObject()->SetActive(false);
             player->UIradialBar = RadialBar(context, object);
             // Both arrows lie just above the ground, at 0.1, and are hidden until something
             // activates them.
             player->tutorialArrowPlayer = Child(context, object, "TutorialArrow", {0, 0.1f, 0}, "player.arrow", false);
             player->garbageArrow = Child(context, object, "GarbageArrow", {0, 0.1f, 0}, "player.garbageArrow", false);
             player->joystick = JoystickFor(context, object, p.Ref("joystick"));
             Child(context, object, "CameraTarget", {0, 2.44f, 0});   // what the camera follows, if it has no target of its own
         }});
}

// Registers a carried item that takes no parameters: one component of type T and one look. The
// lambda keeps the bare look pointer and uses it at each later build, so the text must outlive the
// registration, as the string literals passed below do.
template <class T> void RegisterItem(const char* name, const char* look) {
    engine::PrefabRegistry::Instance().Register({name, {}, [look](SceneObject& object, const PrefabParams&, BuildContext&) {
                                                     object.AddComponent<T>();
                                                     engine::LookTable::Attach(object, std::string_view(look));
                                                 }});
}

// Both references are optional. Without a target the component returns early each frame and leaves
// the arrow as it was, until SetTarget supplies one.
void RegisterIndicator() {
    engine::PrefabRegistry::Instance().Register(
        {"PlayerObjectIndicator", {OptionalRef("target"), OptionalRef("indicator")},
         [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             auto* indicator = object.AddComponent<PlayerObjectIndicator>();
             indicator->target = p.RefTransform("target");
             indicator->indicator = p.Ref("indicator");
             // An arrow of its own starts hidden, so nothing shows before the first frame that
             // finds the target out of view.
             if (!indicator->indicator) indicator->indicator = Child(context, object, "Arrow", {0, 0.1f, 0}, "player.arrow", false);
         }});
}

}  // namespace

// The item names must stay equal to the defaults of the Player's template parameters. Names and
// looks do not always match: "player.Chips" is what caseTemplate points to, and it wears the look
// "player.case".
void RegisterPlayerPrefabs() {
    RegisterPlayer();
    RegisterItem<Bottle>("player.Bottle", "player.bottle");
    RegisterItem<Chips>("player.Chips", "player.case");
    RegisterItem<Package>("player.Package", "player.package");
    RegisterItem<Plant>("player.Plant", "player.plant");
    RegisterIndicator();
    SetTutorialStepDueQuery(TutorialMomentHolds);
    // The character is looked up at every call, not captured, so the answer follows whichever one
    // exists at that moment; with none, the caller gets an empty optional instead of a made-up
    // position.
    SetCharacterLookout([]() -> std::optional<CharacterSighting> {
        const PlayerControllerManager* player = PlayerControllerManager::Instance();
        if (!player) return std::nullopt;
        return CharacterSighting{player->transform()->position(), player->GetSpeed()};
    });
}
