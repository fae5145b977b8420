/*
 * Runs a click's bindings only after the button's own state and its canvas groups allow it, and
 * drops them on destruction.
 */
#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"

namespace engine {

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

void Button::OnDestroy() { onClick.RemoveAllListeners(); }

}  // namespace engine
