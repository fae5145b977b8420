/*
 * Measures where the character's head appears across the screen and moves the card to the opposite
 * bottom corner. Activation picks a side outright; after that, each frame passes the current side
 * through CardSideFor, which holds it near the middle.
 */
#include "economy/CardClearOfCharacter.h"

#include "core/CharacterSighting.h"
#include "platform/Runtime.h"
#include "platform/camera/Camera.h"
#include "platform/camera/DisplaySettings.h"
#include "platform/ui/UIRect.h"

namespace {

constexpr float leaveBelow = 0.45f;   // a left card goes right when the character is left of this
constexpr float headHeight = 1.6f;

std::optional<float> CharacterAcross() {
    const std::optional<CharacterSighting> character = SightCharacter();
    const engine::Camera* camera = engine::Camera::Main();
    auto* display = engine::Runtime::HasCurrent() ? engine::Runtime::Current().Get<engine::DisplaySettings>() : nullptr;
    if (!character || !camera || !display || display->screenSize().x <= 0) return std::nullopt;
    glm::vec3 seen = camera->WorldToScreenPoint(character->position + glm::vec3(0, headHeight, 0));
    // A point behind the camera still projects to screen coordinates, so it is treated as not
    // seen.
    if (seen.z <= 0) return std::nullopt;
    return seen.x / display->screenSize().x;
}

}  // namespace

// Between 0.45 and 0.55 the card stays put. A left card moves right at 0.44, and comes back only
// once the character is past 0.55.
CardSide CardSideFor(CardSide current, float characterAcross) {
    if (current == CardSide::Left && characterAcross < leaveBelow) return CardSide::Right;
    if (current == CardSide::Right && characterAcross > 1 - leaveBelow) return CardSide::Left;
    return current;
}

void CardClearOfCharacter::OnActivate() {
    // There is no earlier side to respect here, so the plain middle decides; an unseen character
    // gives the left.
    std::optional<float> across = CharacterAcross();
    Place(across && *across < 0.5f ? CardSide::Right : CardSide::Left);
}

void CardClearOfCharacter::OnFrame() {
    if (std::optional<float> across = CharacterAcross()) Place(CardSideFor(current, *across));
}

void CardClearOfCharacter::Place(CardSide side) {
    current = side;
    if (!card) return;
    const glm::vec2 corner = side == CardSide::Left ? glm::vec2(0, 0) : glm::vec2(1, 0);
    card->SetAnchor(corner);
    // Pivot and anchor share the corner, so the margin is the gap to the card's own edge: x is 30
    // on the left and -30 on the right.
    card->pivot = corner;
    card->SetAnchoredPosition({side == CardSide::Left ? margin : -margin, margin});
}
