/*
 * Logs starts, stops and volume changes with the frame they came in, instead of making sound. They
 * all go through Record, which bounds the log, while the count of starts is kept apart and still
 * includes those the log has dropped.
 */
#include "platform/audio/AudioOutput.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/time/Time.h"

namespace engine {

void RecordingAudioOutput::PlayOneShot(VoiceId voice, const AudioClip& clip, float volume, float pitch) {
    ++starts;
    Record({Action::OneShot, voice, clip.name, volume, pitch, Time::FrameCount()});
}

void RecordingAudioOutput::StartLoop(VoiceId voice, const AudioClip& clip, float volume, float pitch) {
    ++starts;
    Record({Action::LoopStart, voice, clip.name, volume, pitch, Time::FrameCount()});
}

void RecordingAudioOutput::Stop(VoiceId voice) { Record({Action::Stop, voice, {}, 0, 0, Time::FrameCount()}); }

void RecordingAudioOutput::SetVolume(VoiceId voice, float volume) {
    Record({Action::Volume, voice, {}, volume, 0, Time::FrameCount()});
}

int RecordingAudioOutput::CountOf(std::string_view clipName) const {
    return int(std::count_if(log.begin(), log.end(), [clipName](const Entry& entry) {
        return (entry.action == Action::OneShot || entry.action == Action::LoopStart) && entry.clip == clipName;
    }));
}

void RecordingAudioOutput::Record(Entry entry) {
    // Dropping the oldest entry before adding keeps the size within maxEntries: with 512 held, the
    // next one pushes out the first, and CountOf no longer sees it.
    if (log.size() >= maxEntries) log.pop_front();
    log.push_back(std::move(entry));
}

}  // namespace engine
