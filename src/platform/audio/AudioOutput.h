// AudioOutput: where the audio system sends sounds. The client plugs one that makes noise; the
// default records what played, for headless runs and tests.
//
// Each sound is a voice with an id chosen by the system. A one-shot voice ends by itself after the
// clip's length over its pitch; a loop sounds until stopped. Volumes are final (source volume, one-shot
// scale, mute and master volume already applied).
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

struct AudioClip;

using VoiceId = uint64_t;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void PlayOneShot(VoiceId voice, const AudioClip& clip, float volume, float pitch) = 0;
    virtual void StartLoop(VoiceId voice, const AudioClip& clip, float volume, float pitch) = 0;
    virtual void Stop(VoiceId voice) = 0;                  // a one-shot cut short or a loop ended
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPaused(bool paused) = 0;               // every voice holds or resumes
};

// What played, newest last; keeps the latest maxEntries and counts everything.
class RecordingAudioOutput : public AudioOutput {
public:
    static constexpr size_t maxEntries = 512;

    enum class Action { OneShot, LoopStart, Stop, Volume };
    struct Entry {
        Action action;
        VoiceId voice;
        std::string clip;    // empty for Stop and Volume
        float volume;
        float pitch;
        long frame;
    };

    void PlayOneShot(VoiceId voice, const AudioClip& clip, float volume, float pitch) override;
    void StartLoop(VoiceId voice, const AudioClip& clip, float volume, float pitch) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(bool value) override { paused = value; }

    const std::deque<Entry>& entries() const { return log; }
    int CountOf(std::string_view clipName) const;   // one-shots and loop starts of the clip still in the log
    long totalStarts() const { return starts; }
    bool isPaused() const { return paused; }
    void Clear() { log.clear(); starts = 0; }

private:
    void Record(Entry entry);

    std::deque<Entry> log;
    long starts = 0;
    bool paused = false;
};

}  // namespace engine
