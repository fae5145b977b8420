/*
 * Runs a loop of walking and casting. VisitNextTarget sends the agent to the nearest area left,
 * OnFrame triggers the magic on arrival, and the animation's events pay the area and start the
 * next walk. OnActivate fills targets and fixes the share of each area; after the last visit the
 * object switches itself off.
 */
#include "customers/RichManController.h"

#include <algorithm>

#include <glm/glm.hpp>
#include <spdlog/spdlog.h>

#include "core/IdleLevelDataManager.h"
#include "platform/animation/Animator.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/navigation/NavAgent.h"
#include "stations/MoneyAreaManager.h"

void RichManController::OnCreate() { agent = GetComponent<engine::NavAgent>(); }

void RichManController::OnActivate() {
    if (IdleLevelDataManager* level = IdleLevelDataManager::Instance())
        for (MoneyAreaManager* area : level->moneyAreaManagers)
            if (area) targets.push_back(area);
    // Whole-number division drops the remainder: three areas get 166 each, 498 in all.
    MoneyAmountToGive = targets.empty() ? 0 : money_Amount / int(targets.size());
    if (targets.empty()) {
        spdlog::warn("No targets assigned for the agent to visit.");
        return;
    }
    VisitNextTarget();
}

void RichManController::OnDeactivate() {
    // OnActivate appends to this list, so leftovers would be visited twice after the next
    // activation.
    targets.clear();
    currentTarget = nullptr;
}

void RichManController::VisitNextTarget() {
    if (anim) anim->SetBool("isWalking", true);
    if (targets.empty()) {
        currentTarget = nullptr;
        gameObject()->SetActive(false);
        return;
    }
    const glm::vec3 from = transform()->position();
    std::stable_sort(targets.begin(), targets.end(), [&from](MoneyAreaManager* a, MoneyAreaManager* b) {
        return glm::distance(from, a->transform()->position()) < glm::distance(from, b->transform()->position());
    });
    currentTarget = targets.front();
    targets.erase(targets.begin());
    if (agent) agent->SetDestination(currentTarget->transform()->position());
    Magiced = false;
}

bool RichManController::Arrived() const {
    if (!agent) return true;
    // An agent halts at its stopping distance give or take a rounding step.
    constexpr float arrivalSlack = 0.05f;
    // With a stopping distance of 0.5, anything within 0.55 counts as arrived, once the path has
    // been worked out.
    if (agent->pathPending() || agent->remainingDistance() > agent->stoppingDistance + arrivalSlack) return false;
    return !agent->hasPath() || glm::length(agent->velocity()) == 0;
}

void RichManController::OnFrame() {
    if (!currentTarget || Magiced || !Arrived()) return;
    // Magiced limits this to one cast per target; the next walk waits for the animation's end
    // event.
    if (anim) anim->SetTrigger("Magic");
    Magiced = true;
}

void RichManController::OnMagicAnimStart() {
    if (!currentTarget) return;
    if (moneyExplosionParticle) {
        moneyExplosionParticle->transform()->SetPosition(currentTarget->transform()->position());
        moneyExplosionParticle->Play();
    }
    currentTarget->GiveMoney(MoneyAmountToGive);
}

void RichManController::OnMagicAnimEnd() { VisitNextTarget(); }
