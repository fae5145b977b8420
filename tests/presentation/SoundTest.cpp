// Sound effects, the ambient sound and the stacking tap; the settings panel's sound and vibration
// switches, saved and restored.
#include <gtest/gtest.h>

#include "SoundWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "presentation/SettingMenu.h"

namespace {

using engine::Prefs;
using sound_test::SoundWorld;

// Sound effects

struct EffectCase {
    // Doubles as the test name suffix through the generator below, so it has to be unique among
    // the cases and made of characters GoogleTest accepts in a name.
    const char* clip;
    // A member pointer lets one test body run all the effects; it is called on the world's sound
    // manager with `->*`.
    void (SoundManager::*play)();
};

class SoundEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(SoundEffect, PlaysItsClipOnceOnTheManagersOwnSource) {
    SoundWorld world;
    (world.sound->*GetParam().play)();
    // SoundWorld clears the recorder at the end of its constructor, so the single entry can only
    // come from the call above and not from start-up.
    ASSERT_EQ(world.Audio().entries().size(), 1u);
    const auto& played = world.Audio().entries().front();
    EXPECT_EQ(played.action, engine::RecordingAudioOutput::Action::OneShot);
    EXPECT_EQ(played.clip, GetParam().clip);
    EXPECT_EQ(world.sound->source, world.sound->GetComponent<engine::AudioSource>());
}

INSTANTIATE_TEST_SUITE_P(Effects, SoundEffect,
                         ::testing::Values(EffectCase{"stack", &SoundManager::PlayStackSound},
                                           EffectCase{"tring", &SoundManager::PlayTringSound},
                                           EffectCase{"payment", &SoundManager::PlayPaymentSound},
                                           EffectCase{"unlock", &SoundManager::PlayUnlockSound},
                                           EffectCase{"garbage", &SoundManager::PlayGarbageSound}),
                         [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.clip); });

TEST(SoundManagerStart, SwitchesVibrationOnBeforeItsFirstFrame) {
    SoundWorld world;
    // SoundWorld never writes this flag itself, so the value comes from the managers it built,
    // read after the one frame its constructor steps.
    EXPECT_TRUE(world.game->isVibrated);
}

TEST(AmbientSound, LoopsOnTheEnvironmentSource) {
    SoundWorld world;
    world.sound->PlayEnvironmentSound();
    ASSERT_EQ(world.Audio().entries().size(), 1u);
    // A loop start is recorded as a different action from the one-shots above, which tells the
    // ambience apart from an effect.
    EXPECT_EQ(world.Audio().entries().front().action, engine::RecordingAudioOutput::Action::LoopStart);
    EXPECT_TRUE(world.sound->environmentSource->isPlaying());
}

TEST(StackTap, FollowsTheVibrationSwitch) {
    for (bool vibration : {true, false}) {
        SCOPED_TRACE(vibration ? "vibration on" : "vibration off");
        // A new world for each round starts both recorders empty, so the counts below belong to
        // one call.
        SoundWorld world;
        world.game->isVibrated = vibration;
        world.sound->PlayStackSound();
        EXPECT_EQ(world.Audio().CountOf("stack"), 1);
        // The sound count above is the same in both rounds; just the light tap depends on the
        // switch.
        EXPECT_EQ(world.Taps(), vibration ? 1 : 0);
    }
}

// Settings panel

struct SettingsPanel {
    // Held by reference, so the world must be declared before the panel and outlive it.
    SoundWorld& world;
    SettingMenu* menu = nullptr;
    engine::AudioSource* music = nullptr;
    // The layout as built, which is the "on" layout. The "off" layout has no positions of its own:
    // it is these two exchanged.
    glm::vec3 soundKnobOn{0}, soundTextOn{0}, vibrationKnobOn{0}, vibrationTextOn{0};

    // Builds the panel inactive, hands it a music source, then opens it (which creates it).
    explicit SettingsPanel(SoundWorld& owner) : world(owner) {
        engine::SceneObject* panel = engine::Instantiate({"SettingMenu"}, nullptr, false);
        menu = panel->GetComponent<SettingMenu>();
        music = world.runtime->activeScene().CreateObject("Music")->AddComponent<engine::AudioSource>();
        menu->sources.push_back(music);
        // Read while the panel is still inactive, because opening it with a saved "Off" already
        // moves the knob and the text; read later, the "off" layout would be taken for the "on"
        // one.
        soundKnobOn = Local(menu->soundImage);
        soundTextOn = Local(menu->tmSound);
        vibrationKnobOn = Local(menu->vibrationImage);
        vibrationTextOn = Local(menu->tmVibration);
        // Has to come last: opening applies the saved choice to the sources, so the music source
        // must already be in the list.
        panel->SetActive(true);
    }
    static glm::vec3 Local(const engine::Component* widget) { return widget->transform()->localPosition(); }
    bool SoundKnobOnTheOnSide() const {
        // Compared exactly, so switching back has to restore the very same coordinates, not values
        // that come out close.
        return Local(menu->soundImage) == soundKnobOn && Local(menu->tmSound) == soundTextOn;
    }
    bool SoundKnobSwapped() const {
        // Off means an exchange: the knob stands where the text was and the text where the knob
        // was.
        return Local(menu->soundImage) == soundTextOn && Local(menu->tmSound) == soundKnobOn;
    }
    bool VibrationKnobOnTheOnSide() const {
        return Local(menu->vibrationImage) == vibrationKnobOn && Local(menu->tmVibration) == vibrationTextOn;
    }
    bool VibrationKnobSwapped() const {
        return Local(menu->vibrationImage) == vibrationTextOn && Local(menu->tmVibration) == vibrationKnobOn;
    }
    // ASSERT needs a function returning void and leaves just this one, so after a failed press the
    // calling test runs on with the failure recorded.
    void Press(const char* name) {
        auto* object = world.runtime->activeScene().FindByName(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->GetComponent<engine::Button>()->Click()) << name;
    }
};

struct RestoreCase {
    const char* name;
    const char* savedSound;       // null: never saved
    const char* savedVibration;
    // The state expected once the panel has opened, not an input.
    bool soundOn;
    bool vibrationOn;
};

class SettingsRestore : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(SettingsRestore, ShowsSavesAndAppliesTheSavedChoices) {
    const RestoreCase& c = GetParam();
    SoundWorld world;
    // Saved before the panel is built, since opening it is what reads the choices. A null leaves
    // the key unwritten, which is how the first run looks.
    if (c.savedSound) Prefs::SetString("SoundCase", c.savedSound);
    if (c.savedVibration) Prefs::SetString("VibrationCase", c.savedVibration);
    SettingsPanel panel(world);

    EXPECT_EQ(panel.menu->tmSound->text, c.soundOn ? "ON" : "OFF");
    EXPECT_EQ(panel.menu->tmVibration->text, c.vibrationOn ? "ON" : "OFF");
    // Opening also writes the choice back in its normal form: a first run ends with "On" saved,
    // and the lower-case "off", which doesn't match "Off", is replaced by "On".
    EXPECT_EQ(Prefs::GetString("SoundCase"), c.soundOn ? "On" : "Off");
    EXPECT_EQ(Prefs::GetString("VibrationCase"), c.vibrationOn ? "On" : "Off");
    // The panel keeps each switch as 1 for on and -1 for off, never 0 once it is open.
    EXPECT_EQ(panel.menu->soundCase, c.soundOn ? 1 : -1);
    EXPECT_EQ(panel.menu->vibrationCase, c.vibrationOn ? 1 : -1);
    EXPECT_EQ(panel.music->enabled(), c.soundOn);
    EXPECT_EQ(world.game->isVibrated, c.vibrationOn);
    EXPECT_TRUE(c.soundOn ? panel.SoundKnobOnTheOnSide() : panel.SoundKnobSwapped());
    EXPECT_TRUE(c.vibrationOn ? panel.VibrationKnobOnTheOnSide() : panel.VibrationKnobSwapped());
}

INSTANTIATE_TEST_SUITE_P(Saved, SettingsRestore,
                         ::testing::Values(RestoreCase{"FirstRun", nullptr, nullptr, true, true},
                                           RestoreCase{"BothOff", "Off", "Off", false, false},
                                           RestoreCase{"SoundOnly", "On", "Off", true, false},
                                           RestoreCase{"VibrationOnly", "Off", "On", false, true},
                                           // Unreadable values count as on, so the switches still work.
                                           RestoreCase{"Unreadable", "off", "1", true, true}),
                         [](const ::testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

// Two presses must cancel out in all the places that hold the state: label, knob, music source and
// saved value. Checking after the first press as well rules out a button that does nothing.
TEST(SettingsSwitch, PressingSoundTwiceReturnsKnobTextAndSourcesToTheirFirstState) {
    SoundWorld world;
    SettingsPanel panel(world);
    panel.Press("SoundSwitch");
    EXPECT_EQ(panel.menu->tmSound->text, "OFF");
    EXPECT_TRUE(panel.SoundKnobSwapped());
    EXPECT_FALSE(panel.music->enabled());
    EXPECT_EQ(Prefs::GetString("SoundCase"), "Off");
    panel.Press("SoundSwitch");
    EXPECT_EQ(panel.menu->tmSound->text, "ON");
    EXPECT_TRUE(panel.SoundKnobOnTheOnSide());
    EXPECT_TRUE(panel.music->enabled());
    EXPECT_EQ(Prefs::GetString("SoundCase"), "On");
}

TEST(SettingsSwitch, SoundBackOnRestartsTheAmbienceOnlyWithACustomerLine) {
    for (bool line : {true, false}) {
        SCOPED_TRACE(line ? "with a customer line" : "without one");
        // The flag puts one null entry in the level's list of customer managers, so the restart
        // may depend on the list being non-empty but must not use the entry.
        SoundWorld world(line);
        SettingsPanel panel(world);
        // Stopped and cleared after the panel opens, so anything played during set-up can't pass
        // for the restart being tested.
        world.sound->environmentSource->Stop();
        world.Audio().Clear();
        panel.Press("SoundSwitch");
        EXPECT_FALSE(world.sound->environmentSource->isPlaying());
        // The first press switched sound off and this one switches it on again; the ambience may
        // come back only here.
        panel.Press("SoundSwitch");
        EXPECT_EQ(world.sound->environmentSource->isPlaying(), line);
        EXPECT_EQ(world.Audio().CountOf("restaurant_ambience"), line ? 1 : 0);
    }
}

TEST(SettingsSwitch, VibrationOffStillPlaysTheStackSoundWithoutATap) {
    SoundWorld world;
    SettingsPanel panel(world);
    panel.Press("VibrationSwitch");
    EXPECT_FALSE(world.game->isVibrated);
    EXPECT_EQ(panel.menu->tmVibration->text, "OFF");
    EXPECT_TRUE(panel.VibrationKnobSwapped());
    EXPECT_EQ(Prefs::GetString("VibrationCase"), "Off");
    world.sound->PlayStackSound();
    EXPECT_EQ(world.Audio().CountOf("stack"), 1);
    EXPECT_EQ(world.Taps(), 0);
    panel.Press("VibrationSwitch");
    world.sound->PlayStackSound();
    // The haptics recorder isn't cleared between the two plays, so a total of 1 means the first
    // play gave no tap and the second gave one.
    EXPECT_EQ(world.Taps(), 1);
}

}  // namespace
