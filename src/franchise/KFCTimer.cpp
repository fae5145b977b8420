/*
 * Creation claims the static Instance and destruction releases it; GiveRevenue passes straight to
 * the base class.
 */
#include "franchise/KFCTimer.h"

#include "platform/scene/LastingInstance.h"

KFCTimer* KFCTimer::Instance = nullptr;

void KFCTimer::GiveRevenue() { TimerBaseClass::GiveRevenue(); }

void KFCTimer::OnCreate() { engine::ClaimLastingInstance(Instance, this); }

void KFCTimer::OnDestroy() { engine::ReleaseLastingInstance(Instance, this); }
