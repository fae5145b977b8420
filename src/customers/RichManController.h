// RichManController: the rich customer bought with the rich-customer offer. It walks to every money
// area of the level, nearest first (choosing again after each visit), and at each one casts money
// into it: 500 split evenly between the areas. After the last one it leaves.
#pragma once
#include <vector>

#include "platform/scene/Component.h"

namespace engine {
class Animator;
class NavAgent;
class ParticleEffect;
}  // namespace engine

class MoneyAreaManager;

class RichManController : public engine::Component {
public:
    static constexpr int money_Amount = 500;

    void VisitNextTarget();
    void OnMagicAnimStart();
    void OnMagicAnimEnd();

    // Set in the scene.
    engine::ParticleEffect* moneyExplosionParticle = nullptr;
    engine::Animator* anim = nullptr;

    MoneyAreaManager* currentTarget = nullptr;
    std::vector<MoneyAreaManager*> targets;
    engine::NavAgent* agent = nullptr;
    int currentTargetIndex = 0;
    bool Magiced = false;
    int MoneyAmountToGive = 0;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;
    bool Arrived() const;
};
