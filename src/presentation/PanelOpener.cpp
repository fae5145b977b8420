#include "presentation/PanelOpener.h"

#include "platform/scene/SceneObject.h"

void PanelOpener::Open() {
    if (panel) panel->SetActive(true);
}

void PanelOpener::Close() {
    if (panel) panel->SetActive(false);
}

// The first frame rather than the start: every component of the load has run its start by then,
// including those under the panel.
void PanelOpener::OnFrame() {
    if (hideOnStart) Close();
    SetEnabled(false);   // its work is done; the button still opens the panel
}
