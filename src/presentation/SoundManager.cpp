#include "presentation/SoundManager.h"

#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/effects/Haptics.h"
#include "presentation/MoneyCashPlayer.h"
#include "presentation/SettingMenu.h"

void SoundManager::OnStart() {
    source = GetComponent<engine::AudioSource>();
    // The settings panel is created before this start and has already applied a saved "Off";
    // switching vibration on here would undo it until the panel is next touched.
    if (GameManager* game = GameManager::Instance()) game->isVibrated = SettingMenu::SavedVibrationOn();
}

void SoundManager::PlayOnce(const engine::AudioClip* clip) {
    if (source && clip) source->PlayOneShot(clip);
}

void SoundManager::PlayStackSound() {
    PlayOnce(stackAudioClip);
    GameManager* game = GameManager::Instance();
    if (game && game->isVibrated) engine::Haptics::Light();
}

void SoundManager::PlayEnvironmentSound() {
    if (environmentSource) environmentSource->Play();
}

void SoundManager::PlayTringSound() { PlayOnce(tringAudioClip); }

void SoundManager::PlayPaymentSound() { PlayOnce(paymentAudioClip); }

void SoundManager::PlayUnlockSound() { PlayOnce(unlockAudioClip); }

void SoundManager::PlayMoneyStackSound() {
    if (moneyCashPlayer) moneyCashPlayer->StackSound();
}

void SoundManager::PlayGarbageSound() { PlayOnce(garbageAudioClip); }
