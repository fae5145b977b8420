/*
 * Puts a Mixer behind an SDL audio device whose own thread pulls the sound through FillStream. The
 * constructor fills the mixer with clips, Open connects it to a device and Close disconnects it.
 * Calls that change or query voices hold the device lock, because the callback mixes the same
 * voices at the same time. Without a device the lock does nothing, and Render does the mixing on
 * the caller's thread.
 */
#include "client/ClientAudio.h"

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include "client/SoundClips.h"

namespace client {

namespace {
constexpr int framesPerCallback = 512;   // about 11 ms at 48 kHz
}

ClientAudio::ClientAudio() {
    // No device is open yet, so the clips can be added without the lock.
    for (std::string_view name : SoundClipNames()) mixer.AddClip(std::string(name), SynthesizeClip(name, outputRate));
}

// The callback holds a pointer to this object, so the device must be closed before the mixer is
// destroyed.
ClientAudio::~ClientAudio() { Close(); }

namespace {

// The sound libraries below SDL print their own complaints about missing devices straight to the
// terminal; while a device is looked for, standard error goes nowhere and the game says it once.
class StandardErrorMuted {
public:
    StandardErrorMuted() : saved(dup(STDERR_FILENO)) {
        int nowhere = open("/dev/null", O_WRONLY);
        // Redirects only if the original was saved, since it could not be restored otherwise. The
        // descriptor is process-wide, so output from other threads is dropped too; hence the short
        // scopes in Open.
        if (saved >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) close(nowhere);
    }
    ~StandardErrorMuted() {
        if (saved < 0) return;
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    StandardErrorMuted(const StandardErrorMuted&) = delete;
    StandardErrorMuted& operator=(const StandardErrorMuted&) = delete;

private:
    int saved;
};

}  // namespace

bool ClientAudio::Open(std::string* problem) {
    // Lets Open be called again without leaking the earlier device or subsystem start.
    Close();
    int started = 0;
    {
        StandardErrorMuted quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    }
    if (started != 0) {
        if (problem) *problem = std::string("audio: cannot start audio: ") + SDL_GetError();
        return false;
    }
    // Records that one start needs one matching quit, which Close makes even if no device is found
    // below.
    audioStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = outputRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = framesPerCallback;
    wanted.callback = &ClientAudio::FillStream;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to what the device wants, so the mixer keeps its own format.
    {
        StandardErrorMuted quiet;
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    }
    if (device == 0) {
        if (problem) *problem = "audio: no sound device found";
        Close();
        return false;
    }
    // SDL opens a device paused; this starts it, unless a pause was requested beforehand.
    ApplyPause();
    return true;
}

void ClientAudio::Close() {
    // The device goes before its subsystem, and clearing both fields makes a second Close
    // harmless.
    if (device) SDL_CloseAudioDevice(device);
    device = 0;
    if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted = false;
    if (SDL_WasInit(0) == 0) SDL_Quit();   // the last one out frees SDL's own globals
}

void ClientAudio::FillStream(void* self, uint8_t* stream, int length) {
    auto* audio = static_cast<ClientAudio*>(self);
    // SDL gives the length in bytes, and a stereo frame of floats takes 8: 4096 bytes are 512
    // frames.
    audio->mixer.Mix(reinterpret_cast<float*>(stream), length / int(2 * sizeof(float)));
}

void ClientAudio::Lock() const {
    if (device) SDL_LockAudioDevice(device);
}

void ClientAudio::Unlock() const {
    if (device) SDL_UnlockAudioDevice(device);
}

int ClientAudio::PlayOneShot(std::string_view name, float volume, float pitch) {
    Lock();
    int handle = mixer.Play(name, volume, pitch, false);
    Unlock();
    return handle;
}

int ClientAudio::StartLoop(std::string_view name, float volume, float pitch) {
    Lock();
    int handle = mixer.Play(name, volume, pitch, true);
    Unlock();
    return handle;
}

void ClientAudio::StopLoop(int voice) {
    Lock();
    if (device) mixer.Stop(voice);
    else mixer.StopNow(voice);   // nothing mixes, so a fade would never end
    Unlock();
}

void ClientAudio::SetVolume(int voice, float volume) {
    Lock();
    mixer.SetVolume(voice, volume);
    Unlock();
}

bool ClientAudio::IsPlaying(int voice) const {
    Lock();
    bool playing = mixer.IsPlaying(voice);
    Unlock();
    return playing;
}

// Needs no lock, as clips are added only in the constructor.
float ClientAudio::ClipSeconds(std::string_view name) const { return mixer.ClipSeconds(name); }

void ClientAudio::SetMasterVolume(float volume) {
    Lock();
    mixer.SetMasterVolume(volume);
    Unlock();
}

float ClientAudio::masterVolume() const { return mixer.masterVolume(); }

void ClientAudio::SetPaused(PauseBy who, bool paused) {
    (who == PauseBy::Window ? pausedByWindow : pausedByGame) = paused;
    // Each holder has its own flag, so the game resuming does not bring back sound while the
    // window still holds it.
    ApplyPause();
}

void ClientAudio::ApplyPause() {
    if (device) SDL_PauseAudioDevice(device, this->paused() ? 1 : 0);
}

void ClientAudio::Render(float* out, int frames) {
    if (paused()) {
        // Two samples per frame. The mixer is not called, so the voices keep their positions.
        std::fill(out, out + size_t(frames) * 2, 0.0f);
        return;
    }
    Lock();
    mixer.Mix(out, frames);
    Unlock();
}

}  // namespace client
