// A component of which one instance serves the whole run: the first one created moves to the
// persistent scene and stays; a copy that a later scene load brings goes away at once.
//
//     void KFCTimer::OnCreate() { engine::ClaimLastingInstance(Instance, this); }
//     void KFCTimer::OnDestroy() { engine::ReleaseLastingInstance(Instance, this); }
#pragma once
#include "platform/Runtime.h"
#include "platform/scene/Component.h"

namespace engine {

// Returns whether self is the serving instance now; a copy is marked for destruction instead.
template <class T> bool ClaimLastingInstance(T*& instance, T* self) {
    if (instance) {
        Runtime::Current().Destroy(self->gameObject());
        return false;
    }
    instance = self;
    Runtime::Current().DontDestroyOnLoad(self->gameObject());
    return true;
}

// A copy going away leaves the serving instance in place.
template <class T> void ReleaseLastingInstance(T*& instance, const T* self) {
    if (instance == self) instance = nullptr;
}

}  // namespace engine
