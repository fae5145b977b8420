// Button: a clickable widget. Click() runs the onClick bindings only while the button is
// interactable, its object is active, the component is enabled and no canvas group above it takes
// interaction away; otherwise the click is ignored.
#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/Bindings.h"

namespace engine {

class Button : public Component {
public:
    bool Click();                 // true when the bindings ran
    bool IsInteractable() const;

    Bindings<> onClick;
    bool interactable = true;
    glm::vec4 normalColor{1};     // tint of the button's image while interactable
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

private:
    void OnDestroy() override;
};

}  // namespace engine
