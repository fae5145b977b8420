// SettingMenu: the settings panel's sound and vibration switches. Both choices are saved ("SoundCase"
// and "VibrationCase", "On" or "Off") and restored when the panel is created; a saved "Off" slides
// the knob to the other side once.
#pragma once
#include <vector>

#include "platform/scene/Component.h"

namespace engine {
class AudioListener;
class AudioSource;
class Image;
class Text;
}  // namespace engine

class SettingMenu : public engine::Component {
public:
    static constexpr const char* soundKey = "SoundCase";
    static constexpr const char* vibrationKey = "VibrationCase";

    // Whether the saved choice leaves vibration on (an unreadable value counts as on).
    static bool SavedVibrationOn();

    void TriggerSound(bool isOn);
    void TriggerVibration(bool isOn);
    void SoundOnOff();       // button
    void VibrationOnOff();   // button

    // Set in the scene.
    std::vector<engine::AudioSource*> sources;
    engine::AudioListener* listener = nullptr;
    engine::Text* tmSound = nullptr;
    engine::Text* tmVibration = nullptr;
    engine::Image* soundImage = nullptr;
    engine::Image* vibrationImage = nullptr;

    // 1 on, -1 off, 0 before a value was read.
    int soundCase = 0;
    int vibrationCase = 0;

protected:
    void OnCreate() override;

private:
    void RestoreSound();
    void RestoreVibration();
    static void SwapPositions(engine::Component* knob, engine::Component* label);
};
