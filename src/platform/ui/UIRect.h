// UIRect: the rectangle of a widget, anchored inside its parent's rectangle (the canvas for a top
// widget). All values are reference pixels in layout space (y up).
//
// anchorMin and anchorMax are fractions (0..1) of the parent's rectangle; when they meet, the
// widget keeps sizeDelta as its size, and when they spread it stretches with the parent, sizeDelta
// then adding to the spread. The pivot (fractions of the widget's own rectangle) sits at the anchor
// point plus the anchored position. The anchored position is the object's local position (x, y),
// and the object's local scale scales the rectangle about its pivot, so transform tweens (local move,
// scale, punch) move and grow widgets. An object under a canvas without a UIRect fills its parent.
//
// World-space canvases only use sizeDelta and the pivot: the pivot sits at the object's position.
#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {

class UIRect : public Component {
public:
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);
    // Where the pivot is on the screen, in pixels from the top-left, as last laid out; placing it
    // moves the anchored position so the pivot lands on the point.
    glm::vec2 ScreenPosition() const;
    void SetScreenPosition(glm::vec2 screenPoint);
    // Sets the anchors to one point and the size.
    void SetAnchor(glm::vec2 anchor);
    void SetSize(glm::vec2 size) { sizeDelta = size; }

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100, 100};
};

}  // namespace engine
