/*
 * Builds the runtime's systems and hands each to Runtime::Add, which takes ownership, appends it
 * to the step list and files it under its C++ type. Runtime::Get finds a system by that exact
 * type, so asking for a base class finds none of these.
 */
#include "platform/Systems.h"

#include "platform/Runtime.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/DisplaySettings.h"
#include "platform/clock/WallClockSystem.h"
#include "platform/effects/EffectsSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ServicesSystem.h"
#include "platform/ui/UISystem.h"

namespace engine {

// Systems step in the order they are added here.
void InstallSystems(Runtime& runtime) {
    runtime.Add(std::make_unique<WallClockSystem>());
    runtime.Add(std::make_unique<InputSystem>());
    runtime.Add(std::make_unique<SceneManager>());
    runtime.Add(std::make_unique<DisplaySettings>());
    runtime.Add(std::make_unique<UISystem>());
    runtime.Add(std::make_unique<PhysicsWorld>());
    runtime.Add(std::make_unique<NavigationSystem>());
    runtime.Add(std::make_unique<AnimatorSystem>());
    runtime.Add(std::make_unique<AudioSystem>());
    runtime.Add(std::make_unique<EffectsSystem>());
    // The argument is built before Add runs, so Get can already find the systems above while this
    // constructor runs, but not this one or PrefsSystem.
    runtime.Add(std::make_unique<ServicesSystem>(runtime));
    runtime.Add(std::make_unique<PrefsSystem>(runtime.options()));   // last: flushes what the frame wrote
}

}  // namespace engine
