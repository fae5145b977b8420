// StuckWatch: tells when walking towards a goal stops getting closer. The remaining distance has to
// drop by `minProgress` metres within every `window` seconds of walking; when it does not, Update
// reports it once and starts a new window, so that the caller can plan again or give the goal up.
#pragma once

class StuckWatch {
public:
    void Reset(float now, float remaining);
    // True when the last `window` seconds brought less than `minProgress` of progress.
    bool Update(float now, float remaining);

    float window = 2.0f;
    float minProgress = 0.5f;

private:
    float best = 0;         // the least remaining distance of this window
    float windowStart = 0;
};
