/*
 * One saved key, read again at each activation, decides between the free button and the ad and
 * close buttons.
 */
#include "monetization/MonetizationPanel.h"

#include "platform/prefs/Prefs.h"

void MonetizationPanel::OnStart() { hasKey = engine::Prefs::HasKey(prefKey); }

void MonetizationPanel::OnActivate() {
    const bool firstTaken = engine::Prefs::HasKey(prefKey);
    Show(closeButton, firstTaken);
    Show(adButton, firstTaken);
    Show(getFreeButton, !firstTaken);
}
