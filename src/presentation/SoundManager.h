// SoundManager: the game's short sound effects (stacking, buying, unlocking, collecting money,
// throwing away trash), the ambient restaurant sound, and the light haptic tap when an item is
// stacked (only while vibration is on).
#pragma once
#include "platform/scene/SceneSingleton.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

class MoneyCashPlayer;

class SoundManager : public engine::SceneSingleton<SoundManager> {
public:
    void PlayStackSound();
    void PlayEnvironmentSound();
    void PlayTringSound();
    void PlayPaymentSound();
    void PlayUnlockSound();
    void PlayMoneyStackSound();
    void PlayGarbageSound();

    // Set in the scene.
    const engine::AudioClip* tringAudioClip = nullptr;
    const engine::AudioClip* stackAudioClip = nullptr;
    const engine::AudioClip* paymentAudioClip = nullptr;
    const engine::AudioClip* waterSplashAudioClip = nullptr;
    const engine::AudioClip* unlockAudioClip = nullptr;
    const engine::AudioClip* garbageAudioClip = nullptr;
    engine::AudioSource* environmentSource = nullptr;
    MoneyCashPlayer* moneyCashPlayer = nullptr;

    // Taken from the own object before the first frame; plays the one-shot effects.
    engine::AudioSource* source = nullptr;

protected:
    void OnStart() override;

private:
    void PlayOnce(const engine::AudioClip* clip);
};
