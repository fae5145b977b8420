// Installs the engine's systems (physics, navigation, animation, the store, services) on a runtime.
#pragma once

namespace engine {
class Runtime;
void InstallSystems(Runtime& runtime);
}  // namespace engine
