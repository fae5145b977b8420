/*
 * Plays the engine's sounds as synthesized clips picked by words in the clip's name, and keeps a
 * list that ties each engine voice to a mixer handle. Both start calls scale the volume by the
 * chosen clip's gain and pass the returned handle to Remember. Stop and SetVolume then look the
 * voice up with Find, and do nothing when it has no entry.
 */
#include "client/EngineAudio.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "client/ClientAudio.h"
#include "platform/audio/AudioClip.h"

namespace client {

namespace {

struct NamePart {
    std::string_view part;   // looked for anywhere in the lower-cased name
    VoiceChoice choice;
};

// First match wins, so "money_stack" is a stack and "cash_register" the till.
constexpr std::array<NamePart, 11> nameParts{{
    {"ambien", {"ambient", 0.8f}},
    {"environment", {"ambient", 0.8f}},
    {"garbage", {"garbage", 0.9f}},
    {"trash", {"garbage", 0.9f}},
    {"unlock", {"unlock", 0.8f}},
    {"cash", {"cash", 0.7f}},
    {"register", {"cash", 0.7f}},
    {"stack", {"stack", 0.6f}},
    {"ring", {"ring", 0.6f}},
    {"bell", {"ring", 0.6f}},
    {"pay", {"payment", 0.8f}},
}};
constexpr VoiceChoice fallback{"soft", 0.5f};

// Also the reserved capacity: Remember never grows the list past it, so playing does not
// reallocate.
constexpr size_t keptVoices = 64;

}  // namespace

VoiceChoice ChooseVoice(std::string_view clipName) {
    std::string lower(clipName);
    // The lambda takes unsigned char because std::tolower is undefined for a negative char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // Row order decides between several matches: "Cash_Stack" becomes "cash_stack" and gives the
    // cash clip, since that row stands before the stack one.
    for (const NamePart& entry : nameParts)
        if (lower.find(entry.part) != std::string::npos) return entry.choice;
    return fallback;
}

EngineAudioOutput::EngineAudioOutput(ClientAudio& audio) : audio(audio) { playing.reserve(keptVoices); }

void EngineAudioOutput::PlayOneShot(engine::VoiceId voice, const engine::AudioClip& clip, float volume, float pitch) {
    VoiceChoice choice = ChooseVoice(clip.name);
    Remember(voice, audio.PlayOneShot(choice.clip, volume * choice.gain, pitch), choice.gain);
}

void EngineAudioOutput::StartLoop(engine::VoiceId voice, const engine::AudioClip& clip, float volume, float pitch) {
    VoiceChoice choice = ChooseVoice(clip.name);
    Remember(voice, audio.StartLoop(choice.clip, volume * choice.gain, pitch), choice.gain);
}

void EngineAudioOutput::Stop(engine::VoiceId voice) {
    Playing* entry = Find(voice);
    if (!entry) return;
    // The last entry then fills the gap, so nothing is shifted but the list's order changes; entry
    // must not be used after pop_back.
    audio.StopLoop(entry->handle);
    *entry = playing.back();
    playing.pop_back();
}

void EngineAudioOutput::SetVolume(engine::VoiceId voice, float volume) {
    // The gain was stored when the sound started, because the clip name it came from is not passed
    // here.
    if (Playing* entry = Find(voice)) audio.SetVolume(entry->handle, volume * entry->gain);
}

void EngineAudioOutput::SetPaused(bool paused) { audio.SetPaused(PauseBy::Game, paused); }

void EngineAudioOutput::Remember(engine::VoiceId voice, int handle, float gain) {
    if (handle == 0) return;   // nothing sounds, so there is nothing to stop later
    if (playing.size() >= keptVoices)
        std::erase_if(playing, [this](const Playing& entry) { return !audio.IsPlaying(entry.handle); });
    if (playing.size() >= keptVoices) return;   // more than the mixer can sound: it already gave some up
    playing.push_back({voice, handle, gain});
}

EngineAudioOutput::Playing* EngineAudioOutput::Find(engine::VoiceId voice) {
    auto it = std::find_if(playing.begin(), playing.end(), [voice](const Playing& entry) { return entry.voice == voice; });
    return it == playing.end() ? nullptr : &*it;
}

}  // namespace client
