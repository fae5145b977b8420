/*
 * Keeps named clips and a fixed pool of voices, and sums the playing voices into stereo output.
 * Play claims a slot and points it at the stored samples; Mix then pulls samples from it until it
 * runs out or fades away. A null clip pointer marks a slot as free. Callers hold handles rather
 * than slots, so a call with the handle of a finished voice does nothing.
 */
#include "client/Mixer.h"

#include <algorithm>
#include <cassert>

namespace client {

namespace {
constexpr float fadeSeconds = 0.01f;
}

// fadeStep is the share of volume lost per sample: at 48000 Hz the fade spans 480 samples, so each
// takes off 1/480.
Mixer::Mixer(int sampleRate) : rate(sampleRate), fadeStep(1.0f / (fadeSeconds * float(sampleRate))) {
    assert(sampleRate > 0);
}

void Mixer::AddClip(std::string name, std::vector<float> samples) {
    auto it = clips.find(name);
    // Voices point straight at the stored vector, which is reused when a name is replaced. A voice
    // left playing could hold a position beyond the end of a shorter new clip.
    if (it != clips.end())
        for (Voice& voice : voices)
            if (voice.clip == &it->second) voice = {};
    clips.insert_or_assign(std::move(name), std::move(samples));
}

float Mixer::ClipSeconds(std::string_view name) const {
    auto it = clips.find(name);
    return it == clips.end() ? 0.0f : float(it->second.size()) / float(rate);
}

// Without a free slot, the non-looping voice with the lowest startOrder is given up, cut off
// without a fade.
Mixer::Voice* Mixer::FreeVoice() {
    Voice* oldestOneShot = nullptr;
    for (Voice& voice : voices) {
        if (!voice.clip) return &voice;
        if (!voice.loop && (!oldestOneShot || voice.startOrder < oldestOneShot->startOrder)) oldestOneShot = &voice;
    }
    return oldestOneShot;
}

int Mixer::Play(std::string_view name, float volume, float pitch, bool loop) {
    auto it = clips.find(name);
    if (it == clips.end() || it->second.empty()) return 0;
    Voice* voice = FreeVoice();
    if (!voice) return 0;   // every voice holds a loop
    *voice = {};
    voice->clip = &it->second;
    voice->volume = std::max(volume, 0.0f);
    // Pitch is the step through the clip per output frame. The lower bound keeps it above zero, so
    // a one-shot does reach its end.
    voice->pitch = std::clamp(pitch, 0.05f, 8.0f);
    voice->loop = loop;
    voice->handle = ++lastHandle;
    voice->startOrder = ++playOrder;
    return voice->handle;
}

Mixer::Voice* Mixer::Find(int handle) {
    if (handle <= 0) return nullptr;
    for (Voice& voice : voices)
        if (voice.clip && voice.handle == handle) return &voice;
    return nullptr;
}

const Mixer::Voice* Mixer::Find(int handle) const { return const_cast<Mixer*>(this)->Find(handle); }

// Only marks the voice: the fade advances as Mix runs, so IsPlaying stays true until then.
void Mixer::Stop(int handle) {
    if (Voice* voice = Find(handle)) voice->stopping = true;
}

void Mixer::StopNow(int handle) {
    if (Voice* voice = Find(handle)) *voice = {};
}

void Mixer::SetVolume(int handle, float volume) {
    if (Voice* voice = Find(handle)) voice->volume = std::max(volume, 0.0f);
}

bool Mixer::IsPlaying(int handle) const { return Find(handle) != nullptr; }

int Mixer::playingCount() const {
    return int(std::count_if(voices.begin(), voices.end(), [](const Voice& voice) { return voice.clip != nullptr; }));
}

void Mixer::SetMasterVolume(float volume) { master = std::clamp(volume, 0.0f, 1.0f); }

// The voice's next sample, advancing it; a voice that ran out or faded out is freed.
float Mixer::NextSample(Voice& voice) {
    const std::vector<float>& clip = *voice.clip;
    const double length = double(clip.size());
    if (voice.position >= length) {
        if (!voice.loop) {
            voice = {};
            return 0;
        }
        // Carries the overshoot into the next round instead of restarting at 0: with 100 samples,
        // position 100.4 becomes 0.4.
        voice.position -= length;
    }
    size_t index = size_t(voice.position);
    float fraction = float(voice.position - double(index));
    // The last sample blends towards the first in a loop, and towards silence in a one-shot.
    float next = index + 1 < clip.size() ? clip[index + 1] : (voice.loop ? clip[0] : 0.0f);
    float sample = clip[index] + (next - clip[index]) * fraction;
    voice.position += voice.pitch;
    if (voice.stopping) {
        voice.fade -= fadeStep;
        if (voice.fade <= 0) {
            voice = {};
            return 0;
        }
    }
    return sample * voice.volume * voice.fade;
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    // NextSample may free the voice midway through the buffer, so the clip is tested before each
    // frame.
    for (Voice& voice : voices)
        for (int frame = 0; frame < frames && voice.clip; ++frame) {
            float sample = NextSample(voice);
            out[frame * 2] += sample;
            out[frame * 2 + 1] += sample;
        }
    // Limits the finished sum, since several voices together can pass 1 even when each stays below
    // it.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
}

}  // namespace client
