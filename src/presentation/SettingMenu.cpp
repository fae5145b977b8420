/*
 * Keeps each switch's saved preference, its live effect and its sign in soundCase or vibrationCase
 * in step. Creation reads the preference and passes it through the Trigger methods, which also
 * write it back, so an unrecognised value is replaced by "On". A button press flips the sign,
 * swaps knob and label, then calls the same Trigger method. No field records which side the knob
 * is on: the scene layout must show "on", and each change of state must swap exactly once.
 */
#include "presentation/SettingMenu.h"

#include <string>

#include "core/GameManager.h"
#include "core/IdleLevelDataManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/SoundManager.h"

using engine::Prefs;

namespace {

constexpr const char* onText = "ON";
constexpr const char* offText = "OFF";

void SetLabel(engine::Text* label, bool isOn) {
    if (label) label->text = isOn ? onText : offText;
}

}  // namespace

void SettingMenu::OnCreate() {
    RestoreSound();
    RestoreVibration();
}

// A saved value that is neither "On" nor "Off" reads as "On": left unread, the switch would have
// no side to flip to and its button would do nothing.
void SettingMenu::RestoreSound() {
    if (Prefs::GetString(soundKey) == "Off") {
        TriggerSound(false);
        soundCase = -1;
        SwapPositions(soundImage, tmSound);
        return;
    }
    soundCase = 1;
    TriggerSound(true);
}

bool SettingMenu::SavedVibrationOn() { return Prefs::GetString(vibrationKey) != "Off"; }

void SettingMenu::RestoreVibration() {
    if (!SavedVibrationOn()) {
        vibrationCase = -1;
        TriggerVibration(false);
        SwapPositions(vibrationImage, tmVibration);
        return;
    }
    vibrationCase = 1;
    TriggerVibration(true);
}

void SettingMenu::TriggerSound(bool isOn) {
    for (engine::AudioSource* audio : sources)
        if (audio) audio->SetEnabled(isOn);
    SetLabel(tmSound, isOn);
    Prefs::SetString(soundKey, isOn ? "On" : "Off");
    if (!isOn) return;
    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    SoundManager* sound = SoundManager::Instance();
    // Reached only when switching on. The level needs at least one customer manager before the
    // environment sound starts; if a singleton is absent, the choice is still applied and saved.
    if (level && !level->currentCustomerManagers.empty() && sound) sound->PlayEnvironmentSound();
}

void SettingMenu::TriggerVibration(bool isOn) {
    // Without a GameManager the choice is still saved, and SoundManager::OnStart later copies the
    // saved value into this flag.
    if (GameManager* game = GameManager::Instance()) game->isVibrated = isOn;
    SetLabel(tmVibration, isOn);
    Prefs::SetString(vibrationKey, isOn ? "On" : "Off");
}

void SettingMenu::SoundOnOff() {
    // From 1 the sign becomes -1, so this press ends in TriggerSound(false); the next one returns
    // it to 1.
    soundCase = -soundCase;
    SwapPositions(soundImage, tmSound);
    if (soundCase == 1) TriggerSound(true);
    if (soundCase == -1) TriggerSound(false);
}

void SettingMenu::VibrationOnOff() {
    vibrationCase = -vibrationCase;
    SwapPositions(vibrationImage, tmVibration);
    if (vibrationCase == 1) TriggerVibration(true);
    if (vibrationCase == -1) TriggerVibration(false);
}

// The knob slides to where the label was and the label to where the knob was.
void SettingMenu::SwapPositions(engine::Component* knob, engine::Component* label) {
    if (!knob || !label) return;
    // A copy, taken before the knob moves; otherwise the label would be given its own position
    // back.
    glm::vec3 knobAt = knob->transform()->localPosition();
    knob->transform()->SetLocalPosition(label->transform()->localPosition());
    label->transform()->SetLocalPosition(knobAt);
}
