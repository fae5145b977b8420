/*
 * Turns the calls on a source into voices of the AudioSystem; the source keeps no list of them and
 * asks the system what still sounds.
 */
#include "platform/audio/AudioSource.h"

#include "platform/Runtime.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

namespace engine {

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip) return;
    AudioSystem& audio = AudioSystem::Current();
    // Only the previous voice of the source's own clip is cut; its one-shots go on sounding.
    audio.StopMain(*this);
    audio.Start(*this, *clip, 1, loop, true);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShot) return;
    AudioSystem::Current().Start(*this, *oneShot, volumeScale, false, false);
}

void AudioSource::Stop() {
    // Looks the system up without the assert in Current(), so deactivating a source when no audio
    // system is installed does nothing.
    if (auto* audio = Runtime::Current().Get<AudioSystem>()) audio->StopAll(*this);
}

bool AudioSource::isPlaying() const {
    auto* audio = Runtime::Current().Get<AudioSystem>();
    return audio && audio->IsSounding(*this);
}

void AudioSource::OnActivate() {
    if (playOnAwake) Play();
}

void AudioSource::OnDeactivate() { Stop(); }

}  // namespace engine
