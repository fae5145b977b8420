// CardClearOfCharacter: keeps a panel's card on the side of the screen away from the character, so
// that a card opened while the camera is held at the level's edge never covers it. The card moves
// only once the character is well into its half, so it does not flit while the character walks.
#pragma once
#include "platform/scene/Component.h"

namespace engine {
class UIRect;
}

enum class CardSide { Left, Right };

// The side a card should take for a character seen at this share of the screen's width (0 left
// edge, 1 right edge), given the side it is on.
CardSide CardSideFor(CardSide current, float characterAcross);

class CardClearOfCharacter : public engine::Component {
public:
    engine::UIRect* card = nullptr;   // anchored at a bottom corner
    float margin = 30;                // reference pixels from the corner

    CardSide side() const { return current; }

private:
    void OnActivate() override;
    void OnFrame() override;
    void Place(CardSide side);

    CardSide current = CardSide::Left;
};
