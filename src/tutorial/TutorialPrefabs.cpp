// The tutorial's prefabs: the manager with the scene's step list, the arrow, the hint panel, the
// first-run checker, the step-on-hide marker, the money marker and the memory. The manager builds a
// hint label and an arrow of its own when the scene names none.
//
// A step in "tutorials" is {"target": "@id", "text": "...", "isCamDynamic": false, "isOnlyText": false,
// "isLoadable": false, "isTimedTutorial": false, "timeToShow": 0, "isTutorialColliderEnabled": true,
// "hideAfter": 0}; every key is optional. A timed step starts timeToShow seconds after the one before;
// hideAfter is how long its hint then stays (0: until the next step).
#include <string>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/GamePrefabs.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabHelpers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Look.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "tutorial/FirstTutorialChecker.h"
#include "tutorial/OnDisableTutorial.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMemory.h"
#include "tutorial/TutorialMoneyObject.h"
#include "tutorial/TutorialText.h"

using namespace engine::prefab;

namespace {

// The height, 2, is also used by BuildArrow to lift the volume onto the ground.
constexpr glm::vec3 arrowVolume{1.6f, 2.0f, 1.6f};
constexpr glm::vec2 hintSize{860, 100};
constexpr glm::vec2 hintPosition{0, -260};   // below the top edge
constexpr float hintFontSize = 44;


// Reads one step; a value of the wrong kind keeps its default and is reported.
class StepReader {
public:
    // The entry is kept by reference, so the json element must outlive the reader; ReadSteps makes
    // one reader per element and drops it within the same turn of the loop.
    StepReader(const json& entry, std::string where) : entry(entry), where(std::move(where)) {}

    // A missing key is silent. A 1 or a "true" in quotes is not a boolean, so it is reported and
    // the fallback stands.
    bool Flag(const char* key, bool fallback) const {
        if (!entry.contains(key)) return fallback;
        if (entry[key].is_boolean()) return entry[key].get<bool>();
        Report(key, "expected true or false");
        return fallback;
    }
    // Whole numbers and fractions both pass. A -1 or a quoted "3" is reported and becomes 0, which
    // for hideAfter means that the hint stays.
    float Seconds(const char* key) const {
        if (!entry.contains(key)) return 0;
        if (entry[key].is_number() && entry[key].get<double>() >= 0) return entry[key].get<float>();
        Report(key, "expected seconds, 0 or more");
        return 0;
    }
    std::string Text(const char* key) const {
        if (!entry.contains(key)) return "";
        if (entry[key].is_string()) return entry[key].get<std::string>();
        Report(key, "expected a text");
        return "";
    }
    SceneObject* Target(const engine::Scene& scene) const {
        // Leaving the target out and setting it to null both mean a step without a target, with no
        // warning.
        if (!entry.contains("target") || entry["target"].is_null()) return nullptr;
        const json& value = entry["target"];
        if (value.is_string()) {
            const std::string id = value.get<std::string>();
            // "@pad" looks up the id "pad". A lone "@", a text without the sign and an unknown id
            // all fall through to the one warning below.
            if (id.size() > 1 && id[0] == '@')
                if (SceneObject* found = scene.FindById(id.substr(1))) return found;
        }
        Report("target", "expected \"@id\" of an object of the scene");
        return nullptr;
    }

private:
    void Report(const char* key, const char* what) const { spdlog::warn("{}/{}: {}", where, key, what); }

    const json& entry;
    std::string where;
};

std::vector<Tutorial> ReadSteps(const json& list, const engine::Scene& scene) {
    std::vector<Tutorial> steps;
    // Anything but a list gives no steps, and StartTutorial then returns at once for every
    // request.
    if (!list.is_array()) {
        spdlog::warn("TutorialManager/tutorials: expected a list of steps");
        return steps;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        // The position in the path is the step number: a bad hideAfter in the third element is
        // reported under "TutorialManager/tutorials/2/hideAfter".
        const std::string where = "TutorialManager/tutorials/" + std::to_string(i);
        Tutorial step;
        if (!list[i].is_object()) {
            spdlog::warn("{}: expected a step object", where);
            steps.push_back(step);   // keeps the numbering of the steps after it
            continue;
        }
        StepReader read(list[i], where);
        // Looked up while the manager is being built, not in Later, so the target object must
        // already be in the scene; otherwise the step is kept without a target.
        if (SceneObject* target = read.Target(scene)) step.tutorialTransform = target->transform();
        step.tutorialText = read.Text("text");
        step.isCamDynamic = read.Flag("isCamDynamic", false);
        step.isOnlyText = read.Flag("isOnlyText", false);
        step.isLoadable = read.Flag("isLoadable", false);
        step.isTimedTutorial = read.Flag("isTimedTutorial", false);
        step.timeToShow = read.Seconds("timeToShow");
        step.isTutorialColliderEnabled = read.Flag("isTutorialColliderEnabled", true);
        step.hideAfter = read.Seconds("hideAfter");
        steps.push_back(step);
    }
    return steps;
}

// Used for the registered arrow prefab and for the manager's own arrow, so both get the same look
// and volume. The collider is added before TutorialArrow, whose OnCreate looks for it on the same
// object.
void BuildArrow(SceneObject& object) {
    engine::LookTable::Attach(object, std::string_view("tutorial.arrow"));
    auto* volume = object.AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = arrowVolume;
    // A height of 2 puts the centre at y = 1, so the volume reaches from the object's origin up to
    // 2 instead of sinking halfway below it.
    volume->center = {0, arrowVolume.y / 2, 0};
    object.AddComponent<TutorialArrow>();
}

// A screen canvas with the hint panel and its label, both hidden until a step shows them.
engine::Text* BuildHint(SceneObject& owner, BuildContext& context, TutorialText*& panelOut) {
    SceneObject* canvasObject = context.scene.CreateObject("TutorialCanvas", owner.transform());
    canvasObject->AddComponent<engine::Canvas>()->sortOrder = 5;
    SceneObject* panel = context.scene.CreateObject("TutorialPanel", canvasObject->transform());
    auto* rect = panel->AddComponent<engine::UIRect>();
    // Anchor and pivot both sit at the top middle, so hintPosition is measured from the canvas's
    // top edge to the panel's top edge.
    rect->SetAnchor({0.5f, 1});
    rect->pivot = {0.5f, 1};
    rect->SetAnchoredPosition(hintPosition);
    rect->SetSize(hintSize);
    // Written only here, so the caller's pointer stays null when the scene brings its own label
    // and this function is not called.
    panelOut = panel->AddComponent<TutorialText>();
    panelOut->parentGroup = panel->AddComponent<engine::CanvasGroup>();
    SceneObject* label = context.scene.CreateObject("TutorialHint", panel->transform());
    label->AddComponent<engine::Image>()->color = {0.17f, 0.2f, 0.3f, 0.9f};   // a banner that comes and goes with its words
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = hintFontSize;
    text->bold = true;
    // Label and panel are switched separately: ShowHint reaches the label through tutorialText and
    // the panel through the arrow's textPanel. Both links must be set for a built hint to appear.
    label->SetActive(false);
    panel->SetActive(false);
    return text;
}

void BuildManager(SceneObject& object, const PrefabParams& p, BuildContext& context) {
    auto* manager = object.AddComponent<TutorialManager>();
    manager->tutorials = ReadSteps(p.Json("tutorials"), context.scene);
    SceneObject* label = p.Ref("tutorialText");
    SceneObject* arrow = p.Ref("tutorialArrow");
    TutorialText* builtPanel = nullptr;
    // Label and arrow are decided independently; a scene may supply one and have the other built.
    if (!label) manager->tutorialText = BuildHint(object, context, builtPanel);
    if (!arrow) {
        // Made without a parent, unlike the hint canvas, which hangs under the manager's object.
        arrow = context.scene.CreateObject("TutorialArrow", nullptr);
        BuildArrow(*arrow);
        // Stays hidden until PlaceArrow or RestoreReminder has given it a position.
        arrow->SetActive(false);
    }
    // Components of referenced objects are fetched later, so the result does not hang on whether
    // those objects were built before this one. The pointers are captured by value because the
    // builder's locals are gone by then.
    context.Later([manager, label, arrow, builtPanel] {
        if (label) manager->tutorialText = label->GetComponent<engine::Text>();
        manager->tutorialArrow = arrow->GetComponent<TutorialArrow>();
        // This link lets a collected arrow and HideHint hide the built panel. With a label from
        // the scene builtPanel is null and the arrow's panel is left as it is.
        if (manager->tutorialArrow && builtPanel && !manager->tutorialArrow->textPanel) manager->tutorialArrow->textPanel = builtPanel;
    });
}

}  // namespace

void RegisterTutorialPrefabs() {
    // Has to run before a scene that names one of these prefabs is built.
    auto& registry = engine::PrefabRegistry::Instance();
    // Every parameter may be left out: the manager then builds its own label and arrow and has an
    // empty step list.
    registry.Register({"TutorialManager",
                       {OptionalRef("tutorialText"), OptionalRef("tutorialArrow"), {"tutorials", ParamType::Json, json::array()}},
                       BuildManager});
    // This builder leaves the object's active state alone; only the arrow the manager makes for
    // itself is hidden at once.
    registry.Register({"tutorial.Arrow", {OptionalRef("textPanel")}, [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
                           BuildArrow(object);
                           SceneObject* panel = p.Ref("textPanel");
                           auto* arrow = object.GetComponent<TutorialArrow>();
                           context.Later([arrow, panel] { arrow->textPanel = ComponentOf<TutorialText>(panel); });
                       }});
    // The panel's group is the CanvasGroup on its own object, wired the same way as in BuildHint.
    registry.Register({"tutorial.Text", {}, [](SceneObject& object, const PrefabParams&, BuildContext&) {
                           auto* panel = object.AddComponent<TutorialText>();
                           panel->parentGroup = object.AddComponent<engine::CanvasGroup>();
                       }});
    registry.Register({"FirstTutorialChecker", {}, [](SceneObject& object, const PrefabParams&, BuildContext&) {
                           object.AddComponent<FirstTutorialChecker>();
                       }});
    // Left out, the number is 0, which asks for the first step of the list.
    registry.Register({"tutorial.OnDisableTutorial", {{"tutorialStepNumber", ParamType::Int, 0}},
                       [](SceneObject& object, const PrefabParams& p, BuildContext&) {
                           object.AddComponent<OnDisableTutorial>()->tutorialStepNumber = p.Int("tutorialStepNumber");
                       }});
    registry.Register({"tutorial.MoneyObject",
                       {{"playerPrefKey", ParamType::String, ""}, {"size", ParamType::Vec3, json::array({2, 2, 2})}},
                       [](SceneObject& object, const PrefabParams& p, BuildContext&) {
                           auto* volume = object.AddComponent<engine::BoxCollider>();
                           volume->isTrigger = true;
                           volume->size = p.Vec3("size");
                           // Uses the size set just above, so the order matters; the default
                           // height of 2 gives a centre at y = 1 and the box stands on the
                           // object's origin.
                           volume->center = {0, volume->size.y / 2, 0};
                           object.AddComponent<TutorialMoneyObject>()->SetPlayerPrefKey(p.String("playerPrefKey"));
                       }});
    // The component keeps the tutorialMemorySO it creates for itself, as no parameter replaces it.
    registry.Register({"TutorialMemory", {}, [](SceneObject& object, const PrefabParams&, BuildContext&) {
                           object.AddComponent<TutorialMemory>();
                       }});
}
