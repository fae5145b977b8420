#include "platform/Systems.h"

#include "platform/Runtime.h"
#include "platform/scene/SceneManager.h"

namespace engine {

// Systems step in the order they are added here.
void InstallSystems(Runtime& runtime) {
    runtime.Add(std::make_unique<SceneManager>());
}

}  // namespace engine
