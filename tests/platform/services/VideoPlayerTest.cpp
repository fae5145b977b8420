/*
 * Tests the VideoPlayer component through its life: preparing, starting, playing and ending. The
 * fixture puts a player with a clip of two seconds into a scene and subscribes a listener to its
 * start and end events. Preparation is counted in frames and playback in real time, so the tests
 * step one or the other and then check the state and the events.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/services/VideoPlayer.h"
#include "platform/time/Time.h"

using namespace engine;

namespace {

class StartListener {
public:
    void Started(VideoPlayer* source) { startedBy = source, ++starts; }
    void Ended(VideoPlayer*) { ++ends; }
    VideoPlayer* startedBy = nullptr;
    int starts = 0;
    int ends = 0;
};

class VideoPlayerTest : public ::testing::Test {
protected:
    VideoPlayerTest() {
        Scene& scene = runtime.NewActiveScene("Test", 0);
        player = scene.CreateObject("Intro")->AddComponent<VideoPlayer>();
        player->clip = "intro";
        player->clipLength = 2;
        player->started.Subscribe(&listener, &StartListener::Started);
        player->loopPointReached.Subscribe(&listener, &StartListener::Ended);
        // Steps one frame before the test begins, so the tests start with a component that has
        // already been through a frame.
        runtime.StepFrames(1);
    }

    Runtime runtime;
    VideoPlayer* player = nullptr;
    StartListener listener;
};

class PrepareFramesTest : public VideoPlayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(PrepareFramesTest, IsPreparedAfterItsFrames) {
    int frames = GetParam();
    player->prepareFrames = frames;
    player->Prepare();
    // Checks both sides of the boundary: after 2 of 3 frames the player is not ready, after the
    // third it is. With 0 frames it must be ready as soon as Prepare returns, without a step.
    if (frames > 0) {
        runtime.StepFrames(frames - 1);
        EXPECT_FALSE(player->isPrepared());
        runtime.StepFrames(1);
    }
    EXPECT_TRUE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Frames, PrepareFramesTest, ::testing::Values(0, 1, 3, 10));

TEST_F(VideoPlayerTest, PreparesInTheConfiguredThreeFramesByDefault) {
    player->Prepare();
    runtime.StepFrames(2);
    EXPECT_FALSE(player->isPrepared());
    runtime.StepFrames(1);
    EXPECT_TRUE(player->isPrepared());
}

TEST_F(VideoPlayerTest, PlayBeforePreparedStartsOnceReadyAndRunsItsLengthInRealTime) {
    // Scaled time stands still, so the clip can only reach its end if it runs on real time.
    Time::SetScale(0);
    player->Play();
    EXPECT_EQ(listener.starts, 0);
    // Play was called before the clip was ready, so it has to prepare first; the start event comes
    // after the default three frames.
    runtime.StepFrames(3);
    EXPECT_EQ(listener.starts, 1);
    EXPECT_EQ(listener.startedBy, player);
    EXPECT_TRUE(player->isPlaying());

    // At about 1.9 seconds the clip of 2 is still playing; the next 0.2 takes it past its end,
    // which must be announced once.
    runtime.StepSeconds(1.9f);
    EXPECT_TRUE(player->isPlaying());
    runtime.StepSeconds(0.2f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(listener.ends, 1);
}

}  // namespace
