// The rich customer's prefab: a walking agent with its model, hat, magic animation and money burst.
// It keeps the name the offers gave it in the scenes ("monetization.RichMan"), since the offer
// calls it up, but it lives with the customers: it walks the money areas like one.
#include "customers/RichManPrefab.h"

#include "customers/RichManAnimationController.h"
#include "customers/RichManController.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllers.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabHelpers.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/Look.h"
#include "platform/scene/Scene.h"

using namespace engine::prefab;
using engine::ShapeLook;

namespace {

void BuildRichMan(SceneObject& object, const PrefabParams&, BuildContext& context) {
    auto* agent = object.AddComponent<engine::NavAgent>();
    agent->speed = 3.0f;
    agent->stoppingDistance = 0.5f;
    auto* controller = object.AddComponent<RichManController>();
    SceneObject* model = context.scene.CreateObject("Model", object.transform());
    engine::LookTable::Attach(*model, ShapeLook("capsule", {0.2f, 0.75f, 0.35f}, {0.8f, 1.9f, 0.8f}, {0, 0.95f, 0}));
    SceneObject* hat = context.scene.CreateObject("Hat", model->transform());
    engine::LookTable::Attach(*hat, ShapeLook("cylinder", {0.95f, 0.8f, 0.2f}, {0.7f, 0.35f, 0.7f}, {0, 2.05f, 0}));
    auto* animator = model->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorControllers::Instance().Load("monetization.RichMan"));
    model->AddComponent<RichManAnimationController>()->rMan = controller;
    controller->anim = animator;
    SceneObject* burst = context.scene.CreateObject("MoneyExplosion", object.transform());
    controller->moneyExplosionParticle = burst->AddComponent<engine::ParticleEffect>();
    controller->moneyExplosionParticle->color = {0.4f, 0.9f, 0.4f, 1};
    controller->moneyExplosionParticle->size = 0.5f;
}

}  // namespace

void RegisterRichManPrefab() { engine::PrefabRegistry::Instance().Register({"monetization.RichMan", {}, BuildRichMan}); }
