/*
 * Keeps one Voice for each sound in progress and tells the output when to start, stop or change
 * it. Sources add voices through Start and remove them through StopAll or StopMain; Frame drops
 * the one-shots whose time is up and then sends the volumes that changed. Voices point at their
 * source and read its volume and mute every frame, so a source's voices must be gone before the
 * source is destroyed.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cassert>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/time/Time.h"

namespace engine {

namespace {

constexpr float lowestPitch = 0.01f;     // a pitch of zero or less would never end a sound
constexpr float endTolerance = 1e-4f;   // frame times summed in floats fall a hair short

}  // namespace

AudioSystem::AudioSystem() : sink(std::make_unique<RecordingAudioOutput>()) {}
AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Current() {
    auto* system = Runtime::Current().Get<AudioSystem>();
    assert(system && "AudioSystem is not installed");
    return *system;
}

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> next) {
    sink = next ? std::move(next) : std::make_unique<RecordingAudioOutput>();
    // A new output knows nothing of the current pause state, so it is told at once.
    sink->SetPaused(paused);
}

RecordingAudioOutput* AudioSystem::recording() { return dynamic_cast<RecordingAudioOutput*>(sink.get()); }

void AudioSystem::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    sink->SetPaused(paused);
}

void AudioSystem::SetMasterVolume(float volume) {
    // Written as a test for >= 0 so that NaN fails it and becomes 0, as negative values do.
    master = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
    SendVolumes();
}

void AudioSystem::Start(AudioSource& source, const AudioClip& clip, float volumeScale, bool looping, bool main) {
    float pitch = std::max(source.pitch, lowestPitch);
    // The duration is fixed here from the pitch at the start: a clip of 1.2 s at pitch 2 gets 0.6
    // s, and later changes to the source's pitch do not alter it.
    Voice voice{++lastVoice, &source, volumeScale, clip.length / pitch, 0, looping, main};
    voice.sentVolume = VolumeOf(voice);
    if (looping) sink->StartLoop(voice.id, clip, voice.sentVolume, pitch);
    else sink->PlayOneShot(voice.id, clip, voice.sentVolume, pitch);
    voices.push_back(voice);
}

void AudioSystem::StopAll(AudioSource& source) { StopWhere(source, false); }
void AudioSystem::StopMain(AudioSource& source) { StopWhere(source, true); }

void AudioSystem::StopWhere(AudioSource& source, bool mainOnly) {
    std::erase_if(voices, [&](const Voice& voice) {
        if (voice.source != &source || (mainOnly && !voice.main)) return false;
        sink->Stop(voice.id);
        return true;
    });
}

bool AudioSystem::IsSounding(const AudioSource& source) const {
    return std::any_of(voices.begin(), voices.end(), [&](const Voice& voice) { return voice.source == &source; });
}

float AudioSystem::VolumeOf(const Voice& voice) const {
    const AudioSource& source = *voice.source;
    if (source.mute) return 0;
    // The clamp comes before the master volume: a source at 0.8 with scale 2 gives 1.6, is held to
    // 1, and with a master of 0.5 goes out at 0.5.
    return std::clamp(source.volume * voice.volumeScale, 0.0f, 1.0f) * master;
}

void AudioSystem::Frame(float delta) {
    // Sounds keep real time: the time scale does not stretch them, even at scale 0.
    if (!paused) EndFinished(Time::UnscaledDelta());
    // Runs while paused too, so volume changes still reach held voices. Finished voices are
    // already removed, so the output gets no volume for them.
    SendVolumes();
}

void AudioSystem::EndFinished(float elapsed) {
    std::erase_if(voices, [elapsed](Voice& voice) {
        if (voice.looping) return false;
        voice.remaining -= elapsed;
        return voice.remaining <= endTolerance;   // the output ends a one-shot by itself
    });
}

void AudioSystem::SendVolumes() {
    for (Voice& voice : voices) {
        float volume = VolumeOf(voice);
        // An exact comparison is enough, since unchanged inputs give the same float again; the
        // output hears of a voice only when its volume differs from the last one sent.
        if (volume == voice.sentVolume) continue;
        voice.sentVolume = volume;
        sink->SetVolume(voice.id, volume);
    }
}

}  // namespace engine
