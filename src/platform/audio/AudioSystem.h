// AudioSystem: the voices of every audio source, their timing, the master volume and pause, and the
// output they go to (a RecordingAudioOutput until the client plugs its own).
#pragma once
#include <memory>
#include <vector>

#include "platform/Runtime.h"
#include "platform/audio/AudioOutput.h"

namespace engine {

class AudioSource;

class AudioSystem : public System {
public:
    AudioSystem();
    ~AudioSystem() override;
    static AudioSystem& Current();   // of the current runtime

    void SetOutput(std::unique_ptr<AudioOutput> next);   // null puts a recorder back
    AudioOutput& output() { return *sink; }
    RecordingAudioOutput* recording();                   // the recorder, when that is the output

    void SetPaused(bool paused);
    bool isPaused() const { return paused; }
    void SetMasterVolume(float volume);                  // clamped to 0..1
    float masterVolume() const { return master; }

    // Called by audio sources.
    void Start(AudioSource& source, const AudioClip& clip, float volumeScale, bool looping, bool main);
    void StopAll(AudioSource& source);
    void StopMain(AudioSource& source);
    bool IsSounding(const AudioSource& source) const;
    size_t voiceCount() const { return voices.size(); }

private:
    struct Voice {
        VoiceId id;
        AudioSource* source;
        float volumeScale;
        float remaining;     // seconds of real time; loops never run out
        float sentVolume;
        bool looping;
        bool main;           // the source's own clip rather than a one-shot
    };

    void Frame(float delta) override;
    void EndFinished(float elapsed);
    void SendVolumes();
    float VolumeOf(const Voice& voice) const;
    void StopWhere(AudioSource& source, bool mainOnly);

    std::unique_ptr<AudioOutput> sink;
    std::vector<Voice> voices;
    VoiceId lastVoice = 0;
    float master = 1;
    bool paused = false;
};

}  // namespace engine
