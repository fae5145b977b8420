/*
 * Shows the finger on the first check and saves the key, so later checks hide it.
 */
#include "franchise/ChickFillaButton.h"

#include "platform/prefs/Prefs.h"

void ChickFillaButton::CheckTutorial() {
    if (!finger) return;
    if (!engine::Prefs::HasKey(keyName)) {
        engine::Prefs::SetInt(keyName, 1);
        finger->SetActive(true);
    } else {
        finger->SetActive(false);
    }
}
