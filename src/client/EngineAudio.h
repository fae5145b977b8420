// EngineAudio: the engine's audio output played through ClientAudio. The game names its clips
// ("stack", "tring", "cash_register", "restaurant_ambience"...); each name is heard as the
// synthesized clip it sounds most like, and a name that matches none plays the quiet "soft" clip.
#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace client {

class ClientAudio;

// The synthesized clip for a clip name of the game, with a gain that keeps the clips in balance.
struct VoiceChoice {
    std::string_view clip;
    float gain = 1;
};
VoiceChoice ChooseVoice(std::string_view clipName);

class EngineAudioOutput : public engine::AudioOutput {
public:
    explicit EngineAudioOutput(ClientAudio& audio);

    void PlayOneShot(engine::VoiceId voice, const engine::AudioClip& clip, float volume, float pitch) override;
    void StartLoop(engine::VoiceId voice, const engine::AudioClip& clip, float volume, float pitch) override;
    void Stop(engine::VoiceId voice) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void SetPaused(bool paused) override;

private:
    struct Playing {
        engine::VoiceId voice;
        int handle;   // the mixer's voice
        float gain;
    };

    void Remember(engine::VoiceId voice, int handle, float gain);
    Playing* Find(engine::VoiceId voice);

    ClientAudio& audio;
    // One-shots end in the mixer without the engine saying so; entries whose sound has ended are
    // dropped when the list fills, so it stays as small as what can sound at once.
    std::vector<Playing> playing;
};

}  // namespace client
