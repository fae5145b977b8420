// ClientAudio: the game's sound through the SDL audio device. It synthesizes every clip of SoundClips
// at start and mixes them on the device's thread. Without a device (no sound card, a test run) every
// call still works; nothing is heard unless Render pulls the mix.
//
// Index: lifetime | one-shots and loops | volume and pause | mixing without a device
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "client/Mixer.h"

namespace client {

// Who holds the sound: the window (focus lost) and the game (its own pause) each on their own.
enum class PauseBy { Window, Game };

class ClientAudio {
public:
    static constexpr int outputRate = 48000;

    // Lifetime.
    ClientAudio();
    ~ClientAudio();
    ClientAudio(const ClientAudio&) = delete;
    ClientAudio& operator=(const ClientAudio&) = delete;
    bool Open(std::string* problem);   // the default output device; false (and silent) when there is none
    void Close();
    bool hasDevice() const { return device != 0; }

    // One-shots and loops, each a voice with a handle. Unknown names play nothing and give 0.
    int PlayOneShot(std::string_view name, float volume = 1, float pitch = 1);
    int StartLoop(std::string_view name, float volume = 1, float pitch = 1);
    void StopLoop(int voice);   // ends a loop, or cuts a one-shot short
    void SetVolume(int voice, float volume);
    bool IsPlaying(int voice) const;
    float ClipSeconds(std::string_view name) const;   // the synthesized length at pitch 1; 0 when unknown

    // Volume and pause. Pausing holds every voice where it is, until nobody holds it any more.
    void SetMasterVolume(float volume);   // 0..1
    float masterVolume() const;
    void SetPaused(PauseBy who, bool paused);
    bool paused() const { return pausedByWindow || pausedByGame; }

    // Mixing without a device: the next frames stereo frames into out, as the device would get them
    // (silence while paused). For a closed device; an open one mixes on its own thread.
    void Render(float* out, int frames);

private:
    static void FillStream(void* self, uint8_t* stream, int length);
    void Lock() const;
    void Unlock() const;
    void ApplyPause();

    Mixer mixer{outputRate};
    uint32_t device = 0;
    bool pausedByWindow = false;
    bool pausedByGame = false;
    bool audioStarted = false;
};

}  // namespace client
