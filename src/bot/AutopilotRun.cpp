/*
 * Steps the runtime at a fixed frame time with a local autopilot feeding its input, and copies the
 * outcome into the result before the autopilot is detached and destroyed. The stop conditions are
 * tested before each step, so a run that already meets one returns with zero frames.
 */
#include "bot/AutopilotRun.h"

#include <cmath>

#include "platform/Runtime.h"
#include "platform/time/Time.h"

AutopilotRunResult RunAutopilot(engine::Runtime& runtime, const AutopilotRunOptions& options,
                                const std::function<void(const std::string&)>& tell) {
    AutopilotRunResult result;
    Autopilot pilot;
    if (options.tellGoals && tell) pilot.onGoal = tell;
    pilot.Attach();
    // Zero, negative, infinite or NaN steps fall back to 1/60 s.
    const float step = options.step > 0 && std::isfinite(options.step) ? options.step : 1.0f / 60;
    const float start = engine::Time::Now();
    float nextReport = start + options.reportEvery;
    while (!runtime.quitRequested()) {
        if (options.frames > 0 && result.frames >= options.frames) break;
        if (engine::Time::Now() - start >= options.maxGameSeconds) break;
        if (options.untilComplete && pilot.FranchiseComplete()) break;
        runtime.Step(step);
        ++result.frames;
        if (tell && options.reportEvery > 0 && engine::Time::Now() >= nextReport) {
            tell(pilot.ProgressLine());
            // Advancing from the planned time, not from now, keeps late reports from shifting the
            // later ones.
            nextReport += options.reportEvery;
        }
    }
    result.complete = pilot.FranchiseComplete();
    result.gameSeconds = engine::Time::Now() - start;
    result.stats = pilot.stats();
    result.summary = pilot.Summary();
    pilot.Detach();
    return result;
}
