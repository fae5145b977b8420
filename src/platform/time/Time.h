// Time: the frame's clock as the game reads it. Delta is scaled by the time scale; inside a physics
// step it is the fixed step. Unscaled values ignore the time scale.
#pragma once

namespace engine {

class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;   // one physics step

    static float Delta();
    static float UnscaledDelta();
    static float FixedDelta() { return fixedDeltaTime; }
    static float Now();            // game time since the runtime started
    static float UnscaledNow();
    static double NowPrecise();
    static double UnscaledNowPrecise();
    static float Scale();
    static void SetScale(float scale);   // at least 0
    static long FrameCount();
    static bool InPhysicsStep();
};

// The runtime's own clock state; Time reads the current runtime's.
struct Clock {
    double gameTime = 0;
    double unscaledTime = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float timeScale = 1;
    long frameCount = 0;
    bool inPhysicsStep = false;
    double physicsAccumulator = 0;
};

}  // namespace engine
