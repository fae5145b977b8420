#include "presentation/MoneyCashPlayer.h"

#include "platform/audio/AudioSource.h"

void MoneyCashPlayer::OnStart() { source = GetComponent<engine::AudioSource>(); }

// A new collection restarts the rise from the bottom rather than stacking a second one on top.
void MoneyCashPlayer::StackSound() {
    if (running) StopRoutine(running);
    running = StartRoutine(PlayStack());
}

engine::Routine MoneyCashPlayer::PlayStack() {
    if (!source) source = GetComponent<engine::AudioSource>();
    if (!source) co_return;
    source->pitch = 1;
    for (int i = 0; i < stackRepeats; ++i) {
        if (StackClip) source->PlayOneShot(StackClip, stackVolume);
        source->pitch += pitchStep;
        co_await engine::Seconds(stackInterval);
    }
    source->pitch = 1;
    running = {};
}
