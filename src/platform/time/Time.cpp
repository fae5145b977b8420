/*
 * Forwards each reading to the clock of the current runtime, looked up afresh on every call, so
 * the values follow whichever runtime is current.
 */
#include "platform/time/Time.h"

#include <algorithm>

#include "platform/Runtime.h"

namespace engine {

static Clock& CurrentClock() { return Runtime::Current().clock(); }

float Time::Delta() {
    const Clock& clock = CurrentClock();
    return clock.inPhysicsStep ? fixedDeltaTime : clock.delta;
}
float Time::UnscaledDelta() { return CurrentClock().unscaledDelta; }
// Narrowing to float loses small steps as the time grows; NowPrecise keeps the clock's double.
float Time::Now() { return float(CurrentClock().gameTime); }
float Time::UnscaledNow() { return float(CurrentClock().unscaledTime); }
double Time::NowPrecise() { return CurrentClock().gameTime; }
double Time::UnscaledNowPrecise() { return CurrentClock().unscaledTime; }
float Time::Scale() { return CurrentClock().timeScale; }
// A negative scale is stored as 0.
void Time::SetScale(float scale) { CurrentClock().timeScale = std::max(0.0f, scale); }
long Time::FrameCount() { return CurrentClock().frameCount; }
bool Time::InPhysicsStep() { return CurrentClock().inPhysicsStep; }

}  // namespace engine
