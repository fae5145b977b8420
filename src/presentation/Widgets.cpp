#include "presentation/Widgets.h"

#include "platform/data/Prefab.h"
#include "platform/data/PrefabHelpers.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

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
    auto* rect = dim->GetComponent<engine::UIRect>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    return dim;
}

engine::Button* PushButton(engine::BuildContext& context, engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    engine::Image* face = Panel(context, parent, std::move(name), anchor, position, size, color);
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->normalColor = color;
    return button;
}

}  // namespace widgets
