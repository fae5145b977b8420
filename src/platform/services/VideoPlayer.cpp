/*
 * A small state machine stepped by OnFrame: it counts down the preparation frames, then starts
 * playback if Play asked for it, then advances the time until the clip ends or loops.
 */
#include "platform/services/VideoPlayer.h"

#include <cmath>

#include "platform/services/ServicesSystem.h"
#include "platform/time/Time.h"

namespace engine {

static int ConfiguredPrepareFrames() {
    constexpr int fallback = 3;
    if (!Runtime::HasCurrent()) return fallback;
    auto* services = Runtime::Current().Get<ServicesSystem>();
    return services ? services->settings().videoPrepareFrames : fallback;
}

void VideoPlayer::Prepare() {
    // Repeated calls neither restart a countdown nor prepare twice.
    if (prepared || framesLeft >= 0) return;
    framesLeft = prepareFrames >= 0 ? prepareFrames : ConfiguredPrepareFrames();
    // Zero frames means prepared at once, so Play can start within the same call.
    if (framesLeft > 0) return;
    framesLeft = -1;
    prepared = true;
}

void VideoPlayer::Play() {
    if (playing) return;
    if (!prepared) {
        playWhenPrepared = true;
        Prepare();
        if (!prepared) return;
    }
    StartPlayback();
}

void VideoPlayer::Stop() {
    // Preparation is kept: a running countdown continues, but no longer leads to playback.
    playing = false;
    playWhenPrepared = false;
    playedSeconds = 0;
}

void VideoPlayer::OnFrame() {
    if (framesLeft > 0 && --framesLeft == 0) {
        framesLeft = -1;
        prepared = true;
        if (playWhenPrepared) StartPlayback();
        // Playback begins at 0; time is first added on the next frame.
        return;
    }
    if (playing) AdvancePlayback();
}

void VideoPlayer::StartPlayback() {
    playWhenPrepared = false;
    playing = true;
    playedSeconds = 0;
    started.Raise(this);
}

// Video runs in real time, whatever the game's time scale.
void VideoPlayer::AdvancePlayback() {
    playedSeconds += Time::UnscaledDelta();
    if (playedSeconds < clipLength) return;
    if (isLooping && clipLength > 0) {
        // Keeps the overshoot: 2.1 seconds into a 2-second clip continues at 0.1.
        playedSeconds = std::fmod(playedSeconds, clipLength);
    } else {
        playing = false;
        playedSeconds = clipLength;
    }
    loopPointReached.Raise(this);
}

}  // namespace engine
