// AudioSource: plays clips from its object. Play() plays `clip` (looping while `loop` is set, until
// Stop); PlayOneShot adds a sound that ends after its length over the pitch, alongside whatever plays.
// Volume and mute apply at once to everything the source plays; the pitch is taken when a sound
// starts. A source that is disabled or whose object is deactivated stops and plays nothing.
//
// Sounds run on real time: the game's time scale does not stretch them; pausing the audio system
// holds them.
#pragma once
#include "platform/scene/Component.h"

namespace engine {

struct AudioClip;

class AudioSource : public Component {
public:
    void Play();                                                     // restarts `clip`
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
    void Stop();                                                     // the clip and every one-shot
    bool isPlaying() const;                                          // the clip or a one-shot sounds

    const AudioClip* clip = nullptr;
    bool loop = false;
    float volume = 1;      // 0..1
    float pitch = 1;       // above 0
    bool mute = false;
    bool playOnAwake = false;   // plays `clip` each time the source becomes active

private:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace engine
