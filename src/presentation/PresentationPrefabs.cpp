// The presentation folder's prefabs: the following camera, the sound manager with its one-shot and
// ambient sources, and the settings panel with its sound and vibration switches.
#include <array>
#include <string_view>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/GamePrefabs.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabHelpers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/MenusPrefabs.h"
#include "presentation/PanelOpener.h"
#include "presentation/PlayerCameraController.h"
#include "presentation/SettingMenu.h"
#include "presentation/SoundManager.h"
#include "presentation/Widgets.h"
#include "presentation/MoneyCashPlayer.h"

using namespace engine::prefab;

namespace {

// Camera

struct ModeName {
    // Views string literals, so nothing has to own the text.
    std::string_view name;
    PlayerCameraController::CameraModes mode;
};
// A mode added to the enum needs an entry here too; without one its name falls back to Follow with
// a warning.
constexpr std::array modeNames{
    ModeName{"Follow", PlayerCameraController::CameraModes::Follow},
    ModeName{"Isometric", PlayerCameraController::CameraModes::Isometric},
    ModeName{"Free", PlayerCameraController::CameraModes::Free},
};

// The match is exact and sensitive to case: "Free" is found, while "free" logs a warning and gives
// Follow, so a misspelt scene still loads with a working camera.
PlayerCameraController::CameraModes ModeFromName(const std::string& name) {
    for (const ModeName& entry : modeNames)
        if (entry.name == name) return entry.mode;
    spdlog::warn("PlayerCameraController: CameraMode: unknown mode \"{}\", following instead", name);
    return PlayerCameraController::CameraModes::Follow;
}

// The name of the child that a followed object may carry to mark the point to look at.
constexpr const char* cameraTargetChild = "CameraTarget";

// The builder assigns each parameter listed here, so these defaults replace the initial values in
// the class: ElevationAngle becomes 45 although the field starts at 30. Change a default here if
// scenes are to see it.
void RegisterCamera() {
    engine::PrefabRegistry::Instance().Register(
        {"PlayerCameraController",
         {{"SceneOrbitalAngle", ParamType::Int, 0},
          {"CameraMode", ParamType::String, "Follow"},
          {"isfollowing", ParamType::Bool, true},
          {"MovementSmoothing", ParamType::Bool, true},
          {"RotationSmoothing", ParamType::Bool, false},
          {"orthographicSize", ParamType::Float, PlayerCameraController::restOrthographicSize},
          {"FollowDistance", ParamType::Float, 30},
          {"ElevationAngle", ParamType::Float, PlayerCameraController::restElevationAngle},
          {"SmoothSpeed", ParamType::Float, 5},
          {"MovementSmoothingValue", ParamType::Float, 25},
          {"RotationSmoothingValue", ParamType::Float, 5},
          {"localCamStartPosition", ParamType::Vec3, json::array({0, 2.44, 0})},
          OptionalRef("CameraTarget")},
         [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             // A tag given by the scene wins; otherwise the object is marked as the main camera.
             if (object.tag.empty()) object.tag = engine::Camera::mainTag;
             // The camera goes on the same object as the controller, where ViewCamera looks first
             // before it falls back to the main camera.
             auto* camera = object.AddComponent<engine::Camera>();
             camera->orthographic = true;
             camera->orthographicSize = p.Float("orthographicSize");
             auto* controller = object.AddComponent<PlayerCameraController>();
             controller->SceneOrbitalAngle = p.Int("SceneOrbitalAngle");
             // Starts the view at the scene's own angle, so it is already at rest when the intro
             // does not play.
             controller->OrbitalAngle = float(controller->SceneOrbitalAngle);
             controller->CameraMode = ModeFromName(p.String("CameraMode"));
             controller->isfollowing = p.Bool("isfollowing");
             controller->MovementSmoothing = p.Bool("MovementSmoothing");
             controller->RotationSmoothing = p.Bool("RotationSmoothing");
             controller->FollowDistance = p.Float("FollowDistance");
             controller->ElevationAngle = p.Float("ElevationAngle");
             controller->SmoothSpeed = p.Float("SmoothSpeed");
             controller->MovementSmoothingValue = p.Float("MovementSmoothingValue");
             controller->RotationSmoothingValue = p.Float("RotationSmoothingValue");
             controller->localCamStartPosition = p.Vec3("localCamStartPosition");
             // Naming the player is enough: the camera then follows the player's own target point.
             SceneObject* target = p.Ref("CameraTarget");
             // Deferred because the child may be added by the target's own builder, which can run
             // after this one. Without a target the field stays null, and the controller's OnStart
             // creates an empty one.
             context.Later([controller, target] {
                 if (!target) return;
                 engine::Transform* point = target->transform()->Find(cameraTargetChild);
                 // An object without such a child is followed at its own origin.
                 controller->CameraTarget = point ? point : target->transform();
             });
         }});
}

// Sound

void RegisterSoundManager() {
    // Clips are given by name, so a scene can swap a sound without code. The number beside each
    // name is fixed here and is not a parameter.
    engine::PrefabRegistry::Instance().Register(
        {"SoundManager",
         {{"tringAudioClip", ParamType::String, "tring"},
          {"stackAudioClip", ParamType::String, "stack"},
          {"paymentAudioClip", ParamType::String, "payment"},
          {"waterSplashAudioClip", ParamType::String, "water_splash"},
          {"unlockAudioClip", ParamType::String, "unlock"},
          {"garbageAudioClip", ParamType::String, "garbage"},
          {"environmentClip", ParamType::String, "restaurant_ambience"},
          OptionalRef("environmentSource"),
          OptionalRef("moneyCashPlayer")},
         [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             // This source is the manager's own. The ambience gets a separate one below, since it
             // loops at its own volume.
             object.AddComponent<engine::AudioSource>();
             auto* sound = object.AddComponent<SoundManager>();
             sound->tringAudioClip = engine::NamedClip(p.String("tringAudioClip"), 0.4f);
             sound->stackAudioClip = engine::NamedClip(p.String("stackAudioClip"), 0.15f);
             sound->paymentAudioClip = engine::NamedClip(p.String("paymentAudioClip"), 0.3f);
             sound->waterSplashAudioClip = engine::NamedClip(p.String("waterSplashAudioClip"), 0.5f);
             sound->unlockAudioClip = engine::NamedClip(p.String("unlockAudioClip"), 0.6f);
             sound->garbageAudioClip = engine::NamedClip(p.String("garbageAudioClip"), 0.4f);
             SceneObject* ambience = p.Ref("environmentSource");
             // A scene that names its own source keeps that source's settings, and environmentClip
             // is then not read. Otherwise the ambience is created as a child of the manager,
             // which matters to the settings panel: it collects sources from a named object and
             // its direct children, so naming the manager covers both.
             if (!ambience) {
                 ambience = context.scene.CreateObject("Environment", object.transform());
                 auto* source = ambience->AddComponent<engine::AudioSource>();
                 source->clip = engine::NamedClip(p.String("environmentClip"), 8);
                 source->loop = true;
                 source->volume = 0.4f;
             }
             SceneObject* cash = p.Ref("moneyCashPlayer");
             // Captured after the branch above, so ambience is either the scene's object or the
             // one just created. The cash player is optional, and its object may be null here.
             context.Later([sound, ambience, cash] {
                 sound->environmentSource = ComponentOf<engine::AudioSource>(ambience);
                 sound->moneyCashPlayer = ComponentOf<MoneyCashPlayer>(cash);
             });
         }});
}

// Settings panel

struct SwitchRow {
    // Carries the parts of a switch from BuildSwitch to the menu's builder, which gives label and
    // knob to the SettingMenu and attaches the listener to the button. It owns none of them.
    engine::Text* label;
    engine::Image* knob;
    engine::Button* button;
};

// One switch: a title, and a track whose knob sits on the right with "ON" on the left.
SwitchRow BuildSwitch(BuildContext& context, SceneObject& card, std::string name, std::string title, float y) {
    const glm::vec2 centre{0.5f, 0.5f};
    // The name is a prefix for the row's objects: "Sound" gives SoundTitle, SoundSwitch, SoundText
    // and SoundKnob.
    widgets::Label(context, card, name + "Title", centre, {-180, y}, {360, 90}, 52, std::move(title))->color =
        {0.15f, 0.15f, 0.2f, 1};
    engine::Button* track = widgets::PushButton(context, card, name + "Switch", centre, {190, y}, {280, 100}, {0.3f, 0.75f, 0.35f, 1});
    SceneObject& trackObject = *track->gameObject();
    // Label and knob are children of the track, so their positions count from its centre. The
    // label spans -130 to 10 and the knob 35 to 125 on a track that reaches from -140 to 140, so
    // they do not overlap and the knob keeps 15 from the edge.
    engine::Text* label = widgets::Label(context, trackObject, name + "Text", centre, {-60, 0}, {140, 90}, 40, "ON");
    engine::Image* knob = widgets::Panel(context, trackObject, name + "Knob", centre, {80, 0}, {90, 90}, {1, 1, 1, 1});
    return {label, knob, track};
}

// Builds a complete panel with both switches first, then lets the scene replace single parts by
// reference. A scene that names nothing still gets working switches, but no audio sources, since
// those come only from the sources list.
void RegisterSettingMenu() {
    engine::PrefabRegistry::Instance().Register(
        {"SettingMenu",
         {{"sources", ParamType::RefList, json::array()}, OptionalRef("tmSound"), OptionalRef("tmVibration"),
          OptionalRef("soundImage"), OptionalRef("vibrationImage")},
         [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             // 15 lies between the settings button's canvas at 2 and the level cards at 16.
             object.AddComponent<engine::Canvas>()->sortOrder = 15;
             auto* menu = object.AddComponent<SettingMenu>();
             const glm::vec2 centre{0.5f, 0.5f};
             widgets::Shade(context, object);
             SceneObject& card = *widgets::Panel(context, object, "Card", centre, {0, 0}, {860, 640}, {1, 1, 1, 1})->gameObject();
             widgets::Label(context, card, "Heading", centre, {0, 230}, {800, 110}, 68, "SETTINGS")->color = {0.15f, 0.15f, 0.2f, 1};
             // The rows are 170 apart and the tracks 100 tall, which leaves a gap of 70.
             SwitchRow sound = BuildSwitch(context, card, "Sound", "Sound", 60);
             SwitchRow vibration = BuildSwitch(context, card, "Vibration", "Vibration", -110);
             sound.button->onClick.AddListener(menu, &SettingMenu::SoundOnOff);
             vibration.button->onClick.AddListener(menu, &SettingMenu::VibrationOnOff);
             // Anchored to the card's top right corner, so the negative offsets move it inwards.
             engine::Button* close = widgets::PushButton(context, card, "Close", {1, 1}, {-60, -60}, {90, 90}, {0.9f, 0.3f, 0.3f, 1});
             widgets::Label(context, *close->gameObject(), "Caption", centre, {0, 0}, {90, 90}, 48, "X");
             SceneObject* panel = &object;
             // Hides the whole object, shade included, and does not destroy it, so the settings
             // button can show the same panel again with its state.
             close->onClick.AddListener([panel] { panel->SetActive(false); }, panel);

             std::vector<SceneObject*> sources = p.Refs("sources");
             SceneObject *soundText = p.Ref("tmSound"), *vibrationText = p.Ref("tmVibration"),
                         *soundKnob = p.Ref("soundImage"), *vibrationKnob = p.Ref("vibrationImage");
             // The built widgets are the defaults. The deferred step below replaces one only when
             // the scene's reference really leads to a component of the right type, so a missing
             // or unsuitable reference leaves the built one in use.
             menu->tmSound = sound.label;
             menu->tmVibration = vibration.label;
             menu->soundImage = sound.knob;
             menu->vibrationImage = vibration.knob;
             context.Later([=] {
                 // A named object brings the sources of its children too (the sound manager's ambience).
                 for (SceneObject* each : sources) {
                     // Entries that lead to no object are skipped.
                     if (!each) continue;
                     // The object's own source comes first, then those of its direct children;
                     // deeper descendants are not searched. Nothing filters duplicates, so naming
                     // both a parent and its child would list the child's source twice: name the
                     // parent alone.
                     if (auto* source = ComponentOf<engine::AudioSource>(each)) menu->sources.push_back(source);
                     for (engine::Transform* child : each->transform()->children())
                         if (auto* source = ComponentOf<engine::AudioSource>(child->gameObject())) menu->sources.push_back(source);
                 }
                 if (auto* text = ComponentOf<engine::Text>(soundText)) menu->tmSound = text;
                 if (auto* text = ComponentOf<engine::Text>(vibrationText)) menu->tmVibration = text;
                 if (auto* image = ComponentOf<engine::Image>(soundKnob)) menu->soundImage = image;
                 if (auto* image = ComponentOf<engine::Image>(vibrationKnob)) menu->vibrationImage = image;
             });
         }});
}

// The play screen's settings button, a gear in the top right corner. The panel it opens is built shown, so that the settings menu is
// created with the level and restores (or on a first run saves) the choices, and is hidden before
// the first frame is drawn.
void RegisterSettingsButton() {
    engine::PrefabRegistry::Instance().Register(
        {"presentation.SettingsButton",
         {{"panel", ParamType::Ref}, {"buttonPosition", ParamType::Vec3, json::array({-75, -85, 0})}},
         [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             object.AddComponent<engine::Canvas>()->sortOrder = 2;
             // Only x and y are used. They are measured from the top right corner, so the default
             // of -75 and -85 lies inwards and down.
             glm::vec3 at = p.Vec3("buttonPosition");
             engine::Button* open = widgets::PushButton(context, object, "Open", {1, 1}, {at.x, at.y}, {110, 110}, {0.35f, 0.4f, 0.5f, 1});
             engine::Image* gear = widgets::Panel(context, *open->gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {84, 84}, {1, 1, 1, 1});
             gear->sprite = "icon.gear";
             // The icon covers 84 of the button's 110 units and would catch most taps itself; this
             // lets them reach the button beneath.
             gear->raycastTarget = false;
             open->gameObject()->tag = "ui.settings";   // the keys and the pad open it too
             // The opener sits on the button and not on the panel, so it stays active while the
             // panel is hidden. Its hideOnStart is left at true, which is what makes its first
             // frame hide the panel.
             auto* opener = open->gameObject()->AddComponent<PanelOpener>();
             opener->panel = p.Ref("panel");
             open->onClick.AddListener(opener, &PanelOpener::Open);
         }});
}

}  // namespace

// The level-flow menus are registered from here too, so the caller needs just this one call for
// both sets.
void RegisterPresentationPrefabs() {
    RegisterCamera();
    RegisterSoundManager();
    RegisterSettingMenu();
    RegisterSettingsButton();
    RegisterMenuPrefabs();
}
