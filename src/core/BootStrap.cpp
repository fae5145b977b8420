/*
 * Packs a milestone's number and name into a fresh property set, returned by value.
 */
#include "core/BootStrap.h"

#include "platform/services/ProductAnalytics.h"

engine::EventProperties BootStrap::GetEventProp() const {
    engine::EventProperties properties;
    properties.Set("StepNum", stepNum);
    properties.Set("StepName", stepName);
    return properties;
}
