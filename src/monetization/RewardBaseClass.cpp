/*
 * Switches a reward between its idle, available and taken looks through its button, image and
 * tint. GetReward only raises OnRewardGet and leaves the look alone, so RewardWasGotten has to be
 * called separately.
 */
#include "monetization/RewardBaseClass.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

namespace {
}  // namespace

void RewardBaseClass::StandartShape() {
    Show(getButton, false);
    Show(getImage, false);
    Tint(standartColor);
}

void RewardBaseClass::CurrentRewardAvailable() {
    Tint(selectedColor);
    Show(getButton, true);
}

void RewardBaseClass::RewardWasGotten() {
    Show(getImage, true);
    Show(getButton, false);
    Tint(standartColor);
}

void RewardBaseClass::GetReward() { OnRewardGet.Invoke(); }

void RewardBaseClass::Tint(const glm::vec4& color) {
    if (productImage) productImage->color = color;
}
