// Small builders of screen widgets shared by the prefabs of the presentation and monetization
// folders: a rectangle anchored in its parent, a label, a plain image and a button.
#pragma once
#include <string>

#include <glm/glm.hpp>

namespace engine {
class BuildContext;
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace widgets {

engine::SceneObject* Rect(engine::BuildContext& context, engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                          glm::vec2 position, glm::vec2 size);
engine::Text* Label(engine::BuildContext& context, engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, float fontSize, std::string text);
engine::Image* Panel(engine::BuildContext& context, engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size, glm::vec4 color);
// A shade over the whole screen under a panel's card: it keeps presses off the game while the panel
// is open, and the client knows an open panel by it (the name "Dim").
engine::Image* Shade(engine::BuildContext& context, engine::SceneObject& parent);
// An image with a button on the same object.
engine::Button* PushButton(engine::BuildContext& context, engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, glm::vec4 color);
// A hint pointing at something: an arrow with its tip at `tip`, nudging along `towards` (a unit step:
// {-1, 0} left, {0, 1} up), and a short word on a dark pill under it (beside it when it points up
// or down), readable over anything.
engine::SceneObject* PointerHint(engine::BuildContext& context, engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                                 glm::vec2 tip, glm::vec2 towards, std::string text);

}  // namespace widgets
