// The workers' prefab: an AI worker with its navigation agent, animator, trigger body and the three
// bases of its carried stacks (made here unless the scene names its own). Workers stand in the scene
// inactive until hired.
#include <nlohmann/json.hpp>

#include "core/GamePrefabs.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllers.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabHelpers.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Body.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Look.h"
#include "platform/scene/Scene.h"
#include "workers/WorkerAIManager.h"

using namespace engine::prefab;

namespace {

// An angle parameter that defaults to no rotation, so a scene only names the ones it needs.
ParamDescription Angles(std::string name) { return ParamDescription(std::move(name), ParamType::Vec3, json::array({0, 0, 0})); }

// Used for both the navigation agent and the trigger capsule, so the two stay equally wide.
constexpr float agentRadius = 0.35f;
// Must stay below the arrival distances of the states, such as 1.5 at the potato field; an agent
// that halted farther out would never count as arrived.
constexpr float agentStoppingDistance = 0.3f;
constexpr float bodyHeight = 1.8f;

// Bases of the carried stacks, in front of the worker at hand height.
constexpr glm::vec3 bottleBase{0, 1.1f, 0.45f};
// Same spot as the bottles, but a separate base, so a scene can move one stack without the other.
constexpr glm::vec3 dirtBase{0, 1.1f, 0.45f};
constexpr glm::vec3 packageBase{0, 1.0f, 0.5f};

// A transform named by the scene is used as it stands and the local offset is ignored. Otherwise a
// child of the worker is made under the parameter's name, so the base moves and turns with the
// worker.
engine::Transform* StackBase(const PrefabParams& p, const char* name, SceneObject& object, BuildContext& context, glm::vec3 local) {
    if (engine::Transform* given = p.RefTransform(name)) return given;
    SceneObject* base = context.scene.CreateObject(name, object.transform());
    base->transform()->SetLocalPosition(local);
    return base->transform();
}

// Assembles the worker from parts to settings. The manager is added after the agent, animator and
// body it works with, and its fields are filled here because its start-up code reads them to make
// and stack the items.
void BuildWorker(SceneObject& object, const PrefabParams& p, BuildContext& context) {
    // Super is asked first, the same precedence as in the manager's speed rule, so look and speed
    // agree when both flags are set.
    engine::LookTable::Attach(object, std::string_view(p.Bool("isSuperWorker") ? "workers.superWorker"
                                                       : p.Bool("isRainbowWorker") ? "workers.rainbowWorker"
                                                                                   : "workers.worker"));
    auto* agent = object.AddComponent<engine::NavAgent>();
    // Only a starting value: the manager sets the speed again on activation and with each upgrade.
    agent->speed = WorkerAIManager::baseSpeed;
    agent->radius = agentRadius;
    agent->stoppingDistance = agentStoppingDistance;
    auto* animator = object.AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorControllers::Instance().Load(p.String("animator")));
    auto* body = object.AddComponent<engine::Body>();
    // Kinematic, so that the navigation agent moves the worker and physics forces do not.
    body->isKinematic = true;
    auto* capsule = object.AddComponent<engine::CapsuleCollider>();
    // A trigger does not push things away; overlaps reach the manager's trigger handlers, which
    // pass them to the current state.
    capsule->isTrigger = true;
    capsule->radius = agentRadius;
    capsule->height = bodyHeight;
    // Half the height up: the centre at 0.9 puts the capsule's bottom at the worker's origin, its
    // feet.
    capsule->center = {0, bodyHeight / 2, 0};

    auto* worker = object.AddComponent<WorkerAIManager>();
    // Given here, so the manager skips its own search for an animator among the children.
    worker->anim = animator;
    worker->isSuperWorker = p.Bool("isSuperWorker");
    worker->isRainbowWorker = p.Bool("isRainbowWorker");
    worker->stackPosition = StackBase(p, "stackPosition", object, context, bottleBase);
    worker->dirtStackPosition = StackBase(p, "dirtStackPosition", object, context, dirtBase);
    worker->packageStackPosition = StackBase(p, "packageStackPosition", object, context, packageBase);
    // The templates are used once, when the manager makes its carried items at start; changing
    // them later has no effect on items already made.
    worker->standartBottleTemplate = p.Prefab("standartBottleTemplate");
    worker->chipsTemplate = p.Prefab("chipsTemplate");
    worker->packageTemplate = p.Prefab("packageTemplate");
    worker->plantTemplate = p.Prefab("plantTemplate");
    worker->localRotationBurgers = p.Vec3("localRotationBurgers");
    worker->localDirtRotation = p.Vec3("localDirtRotation");
    worker->localPlantRotation = p.Vec3("localPlantRotation");
    // These replace the manager's own defaults even when the scene sets nothing, because the
    // registered default values arrive here.
    worker->stackableOffset = p.Float("stackableOffset");
    worker->dirtOffset = p.Float("dirtOffset");
    worker->packageOffset = p.Float("packageOffset");
    worker->plantOffset = p.Float("plantOffset");
    SceneObject* trash = p.Ref("trashManager");
    context.Later([worker, trash] { worker->trashManager = trash; });
}

}  // namespace

// Makes the worker available to scenes by name. The parameter names must match the strings
// BuildWorker reads, and the four offsets repeat the defaults in WorkerAIManager, so a change to
// one belongs in both places.
void RegisterWorkersPrefabs() {
    engine::PrefabRegistry::Instance().Register(
        {"workers.Worker",
         {{"isSuperWorker", ParamType::Bool, false},
          {"isRainbowWorker", ParamType::Bool, false},
          {"animator", ParamType::String, "workers.worker"},
          OptionalRef("trashManager"),
          OptionalRef("stackPosition"),
          OptionalRef("dirtStackPosition"),
          OptionalRef("packageStackPosition"),
          OptionalTemplate("standartBottleTemplate"),
          OptionalTemplate("chipsTemplate"),
          OptionalTemplate("packageTemplate"),
          OptionalTemplate("plantTemplate"),
          Angles("localRotationBurgers"),
          Angles("localDirtRotation"),
          Angles("localPlantRotation"),
          {"stackableOffset", ParamType::Float, 0.85},
          {"dirtOffset", ParamType::Float, 0.05},
          {"packageOffset", ParamType::Float, 0.93},
          {"plantOffset", ParamType::Float, 0.7}},
         BuildWorker});
}
