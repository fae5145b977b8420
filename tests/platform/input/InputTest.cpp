/*
 * Checks how key events fed to an input source turn into the per-frame state that components read.
 * Events are posted between steps, the next frame takes them, and the watcher component records
 * what it saw in that frame. A test therefore posts, steps and then compares whole sequences, one
 * entry for each frame since Reset().
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/input/Key.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

using namespace engine;

namespace {

// What a game component sees of the T key, frame by frame.
class KeyWatcher : public Component {
public:
    std::vector<bool> down, held, up;

private:
    void OnFrame() override {
        // All three lists grow together, so the same index in each means the same frame.
        down.push_back(Input::GetKeyDown(Key::T));
        held.push_back(Input::GetKey(Key::T));
        up.push_back(Input::GetKeyUp(Key::T));
    }
};

class InputFixture : public ::testing::Test {
protected:
    Runtime runtime;
    Scene& scene = runtime.NewActiveScene("Test", 1);
    KeyWatcher* watcher = scene.CreateObject("Watcher")->AddComponent<KeyWatcher>();

    // Runs one frame so the watcher is live before any key is posted. Tests that compare whole
    // sequences call Reset() to drop that entry.
    void SetUp() override { runtime.StepFrames(1); }
    void Reset() { watcher->down.clear(), watcher->held.clear(), watcher->up.clear(); }
};

using Frames = std::vector<bool>;

TEST_F(InputFixture, KeyDownOnlyInTheFramePressed) {
    Reset();
    Input::Source().PressKey(Key::T);
    runtime.StepFrames(3);
    Input::Source().ReleaseKey(Key::T);
    runtime.StepFrames(2);

    // Three frames with the key pressed and two after its release: down and up are each true for
    // one frame, on the edge.
    EXPECT_EQ(watcher->down, (Frames{true, false, false, false, false}));
    EXPECT_EQ(watcher->held, (Frames{true, true, true, false, false}));
    EXPECT_EQ(watcher->up, (Frames{false, false, false, true, false}));
}

TEST_F(InputFixture, ATapBetweenFramesCountsForOneFrame) {
    Reset();
    // Press and release both arrive before the frame, yet the key must read as held for one frame
    // or the tap would be lost.
    Input::Source().TapKey(Key::T);
    runtime.StepFrames(2);
    EXPECT_EQ(watcher->down, (Frames{true, false}));
    EXPECT_EQ(watcher->held, (Frames{true, false}));
}

TEST_F(InputFixture, PressingAHeldKeyAgainIsNotANewPress) {
    Input::Source().PressKey(Key::T);
    runtime.StepFrames(1);
    // Drops the frame of the real press, leaving only what the repeated press causes.
    Reset();
    Input::Source().PressKey(Key::T);
    runtime.StepFrames(1);
    EXPECT_EQ(watcher->down, (Frames{false}));
}

TEST_F(InputFixture, EveryReaderInAFrameSeesTheSameKeys) {
    Input::Source().PressKey(Key::Space);
    runtime.StepFrames(1);
    // Read between frames: still the last frame's state, the press not taken twice.
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    runtime.StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
}

TEST_F(InputFixture, ASourceCanFeedItsFrameJustBeforeItIsTaken) {
    struct EveryThirdFrame : InputSource {
        int frame = 0;
        void BeginFrame() override {
            // The counter reaches 3 and 6 within the six frames. The tap is seen in the same
            // frame, because BeginFrame runs before the keys are taken.
            if (++frame % 3 == 0) TapKey(Key::T);
        }
    };
    Input::SetSource(std::make_unique<EveryThirdFrame>());
    Reset();
    runtime.StepFrames(6);
    EXPECT_EQ(watcher->down, (Frames{false, false, true, false, false, true}));
}

TEST(Key, NamesReadBackCaseInsensitively) {
    // Relies on the key values running from 0 to keyCount - 1 without gaps.
    for (int i = 0; i < keyCount; ++i) {
        Key key = Key(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyFromName("space"), Key::Space);
    EXPECT_EQ(KeyFromName("f10"), Key::F10);
    EXPECT_EQ(KeyFromName("t"), Key::T);
    // Unknown and empty names give no key rather than a default one.
    EXPECT_EQ(KeyFromName("Shift"), std::nullopt);
    EXPECT_EQ(KeyFromName(""), std::nullopt);
}

}  // namespace
