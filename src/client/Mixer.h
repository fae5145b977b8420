// Mixer: plays mono clips into an interleaved stereo stream. A fixed set of voices, each with its own
// volume and pitch (resampled linearly), one-shot or looping; a stopped voice fades out in a few
// milliseconds instead of clicking. Not thread-safe: the audio output locks around every call.
//
// Index: clips | voices | master | mixing
#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace client {

class Mixer {
public:
    static constexpr int voiceCount = 32;   // at most this many sounds at once; the oldest one-shot gives way

    explicit Mixer(int sampleRate);
    int sampleRate() const { return rate; }

    // Clips. Replacing a clip silences the voices that were playing it.
    void AddClip(std::string name, std::vector<float> samples);
    bool HasClip(std::string_view name) const { return clips.find(name) != clips.end(); }
    float ClipSeconds(std::string_view name) const;   // 0 when unknown

    // Voices. Play returns the voice's handle, 0 when the clip is unknown; handles are never reused.
    int Play(std::string_view name, float volume, float pitch, bool loop);
    void Stop(int handle);      // fades out over the next few milliseconds of mixing
    void StopNow(int handle);   // frees the voice at once
    void SetVolume(int handle, float volume);
    bool IsPlaying(int handle) const;
    int playingCount() const;

    // Master volume, 0..1.
    void SetMasterVolume(float volume);
    float masterVolume() const { return master; }

    // Mixing: overwrites frames stereo frames (2 floats each) of out.
    void Mix(float* out, int frames);

private:
    struct Voice {
        const std::vector<float>* clip = nullptr;
        double position = 0;
        float volume = 1;
        float pitch = 1;
        float fade = 1;        // falls to 0 once stopped
        bool loop = false;
        bool stopping = false;
        int handle = 0;
        long startOrder = 0;
    };

    Voice* FreeVoice();
    Voice* Find(int handle);
    const Voice* Find(int handle) const;
    float NextSample(Voice& voice);

    int rate;
    float master = 1;
    float fadeStep;
    int lastHandle = 0;
    long playOrder = 0;
    std::map<std::string, std::vector<float>, std::less<>> clips;
    std::array<Voice, voiceCount> voices{};
};

}  // namespace client
