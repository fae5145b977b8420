/*
 * Builds widgets in layers: Rect makes the object, Label and Panel add a text or an image to it,
 * and Shade, PushButton and PointerHint start from those. Label, Panel and PushButton return the
 * component they added, so callers adjust it directly or reach its object through gameObject().
 */
#include "presentation/Widgets.h"

#include <algorithm>

#include "platform/data/Prefab.h"
#include "platform/data/PrefabHelpers.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "presentation/Bobbing.h"

namespace widgets {

engine::SceneObject* Rect(engine::BuildContext& context, engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                          glm::vec2 position, glm::vec2 size) {
    return engine::Widget(context, parent, std::move(name), anchor, {0.5f, 0.5f}, position, size);
}

engine::Text* Label(engine::BuildContext& context, engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, float fontSize, std::string text) {
    auto* label = Rect(context, parent, std::move(name), anchor, position, size)->AddComponent<engine::Text>();
    label->fontSize = fontSize;
    label->bold = true;
    label->text = std::move(text);
    return label;
}

engine::Image* Panel(engine::BuildContext& context, engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    auto* image = Rect(context, parent, std::move(name), anchor, position, size)->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Image* Shade(engine::BuildContext& context, engine::SceneObject& parent) {
    engine::Image* dim = Panel(context, parent, "Dim", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 0, 0.55f});
    // Panel gave the shade a single centre anchor and zero size. Moving the anchors to opposite
    // corners stretches it over its parent, so the parent must span the screen for the shade to do
    // so.
    auto* rect = dim->GetComponent<engine::UIRect>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    return dim;
}

engine::Button* PushButton(engine::BuildContext& context, engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    engine::Image* face = Panel(context, parent, std::move(name), anchor, position, size, color);
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    // The image and the button's normal state get the same colour, so they agree while the button
    // is at rest.
    button->normalColor = color;
    return button;
}

engine::SceneObject* PointerHint(engine::BuildContext& context, engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                                 glm::vec2 tip, glm::vec2 towards, std::string text) {
    constexpr float arrowSide = 96, fontSize = 36, pillHeight = 64, gap = 14;
    const glm::vec2 centre{0.5f, 0.5f};
    // A 1 by 1 rectangle at the tip serves as the origin; arrow and pill are offset from it, so
    // moving the hint moves both.
    engine::SceneObject* hint = Rect(context, parent, std::move(name), anchor, tip, {1, 1});
    // The pill's width follows the word: bold letters are about 0.62 of the font size wide.
    float pillWidth = float(text.size()) * fontSize * 0.62f + pillHeight * 0.6f;
    // Pointing sideways, the word hangs under the arrow from its tip, so the hint reaches no further
    // across the top of the screen (where the tutorial's banner is) than the arrow; pointing up or
    // down, it stands beside the arrow's middle and takes no more height than the arrow.
    glm::vec2 arrowAt = -towards * (arrowSide * 0.5f);
    // For a three-letter word the pill is 3 * 36 * 0.62 + 38.4 = 105.36 wide. Towards {-1, 0} puts
    // the arrow's centre at (48, 0) and the pill's at (52.68, -94), its left edge level with the
    // tip. Towards {0, 1} puts them at (0, -48) and (114.68, -48).
    glm::vec2 pillAt = std::abs(towards.x) > 0
                           ? glm::vec2(-towards.x * pillWidth * 0.5f, -(arrowSide * 0.5f + gap + pillHeight * 0.5f))
                           : arrowAt + glm::vec2(arrowSide * 0.5f + gap + pillWidth * 0.5f, 0);
    engine::Image* pill = Panel(context, *hint, "Pill", centre, pillAt, {pillWidth, pillHeight}, {0.12f, 0.1f, 0.16f, 0.88f});
    Label(context, *pill->gameObject(), "Text", centre, {0, 0}, {pillWidth, pillHeight}, fontSize, std::move(text));
    engine::Image* arrow = Panel(context, *hint, "Arrow", centre, arrowAt, {arrowSide, arrowSide}, {1, 1, 1, 1});
    // The larger component picks the axis and its sign the direction: {1, 0} gives the right
    // arrow, {0, -1} the down arrow.
    arrow->sprite = std::abs(towards.x) > std::abs(towards.y) ? (towards.x < 0 ? "icon.pointleft" : "icon.pointright")
                                                              : (towards.y > 0 ? "icon.pointup" : "icon.pointdown");
    // Neither the arrow nor the pill image takes raycasts, so they don't intercept presses meant
    // for what they cover.
    arrow->raycastTarget = false;
    pill->raycastTarget = false;
    auto* bob = arrow->gameObject()->AddComponent<Bobbing>();
    // The reach scales with the arrow, 96 * 0.16 = 15.36 units along the direction. The component
    // sits on the arrow alone, so the word stays still and readable.
    bob->reach = towards * (arrowSide * 0.16f);
    return hint;
}

}  // namespace widgets
