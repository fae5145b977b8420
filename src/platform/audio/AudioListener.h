// AudioListener: the ears of the scene. The game hears one mix, so the listener only forwards the
// global pause and volume to the audio system.
#pragma once
#include "platform/scene/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static void SetPause(bool paused);
    static bool isPaused();
    static void SetVolume(float volume);
    static float volume();
};

}  // namespace engine
