// RewardBaseClass: one reward of the free-reward row. It shows itself as waiting, claimable (tinted,
// with its claim button) or claimed (the claimed mark); claiming runs OnRewardGet, then the
// subclass pays.
#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/Bindings.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class RewardBaseClass : public engine::Component {
public:
    void StandartShape();
    void CurrentRewardAvailable();
    void RewardWasGotten();
    virtual void GetReward();

    engine::Bindings<> OnRewardGet;

    // Set in the scene.
    glm::vec4 selectedColor{1, 0.85f, 0.35f, 1};
    glm::vec4 standartColor{0.8f, 0.8f, 0.82f, 1};
    engine::Image* productImage = nullptr;
    engine::SceneObject* getImage = nullptr;
    engine::SceneObject* getButton = nullptr;
    engine::Text* rewardText = nullptr;
    float TimeToMoveNextReward = 0;   // seconds after the previous reward was claimed

private:
    void Tint(const glm::vec4& color);
};
