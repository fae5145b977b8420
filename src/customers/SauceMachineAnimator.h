// SauceMachineAnimator: the sauce machine of a sauce counter. The events of its "SauceIt" clip call
// these operations in clip order: the bottle goes in, ketchup splashes, sauced chips come out, and
// they are sold to the front customer.
#pragma once
#include <vector>

#include "platform/scene/Component.h"

namespace engine {
class ParticleEffect;
}

class CustomerManager;

class SauceMachineAnimator : public engine::Component {
public:
    void StartAnimation();    // the counter's DisableLastElement
    void PlayParticle();      // splashKetchup
    void MiddleAnimation();   // the counter's GetSaucedChips
    void EndAnimation();      // the counter's SellSaucedChips

    // Fields the scene sets.
    CustomerManager* cstmermanager = nullptr;
    engine::ParticleEffect* splashKetchup = nullptr;

protected:
    void OnActivate() override;    // hooks the clip events on the machine's animator
    void OnDeactivate() override;

private:
    std::vector<int> handlerIds;
};
