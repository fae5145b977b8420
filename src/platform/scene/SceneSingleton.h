// SceneSingleton<T>: a component of which a scene holds one; T::Instance() finds it through the
// runtime's registry of components by type, so it answers as soon as the component was added, even
// before its own OnCreate ran. Null when there is none.
#pragma once
#include "platform/Runtime.h"
#include "platform/scene/Component.h"

namespace engine {

template <class T> class SceneSingleton : public Component {
public:
    static T* Instance() { return Runtime::HasCurrent() ? Runtime::Current().FirstOfType<T>() : nullptr; }
};

}  // namespace engine
