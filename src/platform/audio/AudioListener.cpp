/*
 * Passes each static call to the current runtime's AudioSystem, which holds the pause flag and
 * master volume, so the listener keeps no state of its own.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace engine {

void AudioListener::SetPause(bool paused) { AudioSystem::Current().SetPaused(paused); }
bool AudioListener::isPaused() { return AudioSystem::Current().isPaused(); }
void AudioListener::SetVolume(float volume) { AudioSystem::Current().SetMasterVolume(volume); }
float AudioListener::volume() { return AudioSystem::Current().masterVolume(); }

}  // namespace engine
