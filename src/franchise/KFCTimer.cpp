#include "franchise/KFCTimer.h"

#include "platform/Runtime.h"

KFCTimer* KFCTimer::Instance = nullptr;

void KFCTimer::GiveRevenue() { TimerBaseClass::GiveRevenue(); }

void KFCTimer::OnCreate() {
    if (Instance) {
        engine::Runtime::Current().Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::Runtime::Current().DontDestroyOnLoad(gameObject());
}

void KFCTimer::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
