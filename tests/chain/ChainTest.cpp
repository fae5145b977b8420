// The autopilot plays the whole chain from an empty save, as `tater run --bot --until-complete`
// does: from the loading scene through every franchise, moving on as each one completes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "bot/BotSensors.h"
#include "bot/ChainPilot.h"
#include "platform/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace {

TEST(AutopilotChain, CompletesEveryFranchiseFromAnEmptySave) {
    AppOptions options;   // the loading scene first, an in-memory save
    GameSession session;
    std::string problem;
    ASSERT_TRUE(session.Start(options, "", &problem)) << problem;
    const int franchises = engine::SceneManager::Instance().sceneCount() - 1;   // all but the loading scene
    ASSERT_GE(franchises, 2);

    ChainPilot chain;
    const bool verbose = std::getenv("TATER_BOT_STORY") != nullptr;
    if (verbose) chain.onGoal = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    const float limit = 2.5f * 3600;   // game seconds; the chain is laid out for at most two hours
    while (!chain.Done() && engine::Time::Now() < limit) {
        chain.Frame();
        session.Step(options.step);
        if (verbose && engine::Time::FrameCount() % 3600 == 0) std::fprintf(stderr, "%s\n", chain.ProgressLine().c_str());
    }
    std::printf("%s", chain.Summary().c_str());
    ASSERT_TRUE(chain.Complete()) << chain.Summary();
    ASSERT_EQ(int(chain.runs().size()), franchises) << chain.Summary();
    for (int i = 0; i < franchises; ++i) {
        const FranchiseRun& run = chain.runs()[i];
        SCOPED_TRACE(run.name);
        EXPECT_EQ(run.buildIndex, i + 1) << "the franchises are played in order";
        EXPECT_FALSE(run.completeOnEntry);
        EXPECT_TRUE(engine::Prefs::HasKey(run.name)) << "the completion is saved under the scene name";
        EXPECT_LE(run.completedAt - run.enteredAt, 45 * 60.0f);
        EXPECT_GT(run.longestWait, 0.0f) << "the waits between pads are measured";
        EXPECT_GT(run.stats.customersServed, 0);
        for (int j = 0; j < i; ++j) EXPECT_NE(run.name, chain.runs()[j].name) << "completion keys must differ";
    }
    EXPECT_LE(engine::Time::Now(), 2 * 3600.0f) << "the whole chain takes too long";
}

// A later franchise is entered with whatever the last one left in the wallet, possibly nothing: it
// must still earn from there (no first-run pile helps after the first franchise).
TEST(AutopilotChain, EveryLaterFranchiseOpensFromAnEmptyWallet) {
    for (int franchise : {2, 3}) {
        SCOPED_TRACE(franchise);
        AppOptions options;
        GameSession session;
        std::string problem;
        ASSERT_TRUE(session.Start(options, "", &problem)) << problem;
        engine::Prefs::SetInt("FirstTimeEnter", 1);   // the first franchise was played before
        engine::Prefs::SetInt("LastSceneIndex", franchise);   // the loading scene opens it next
        ChainPilot chain;
        chain.stopAfter = franchise;
        while (!chain.Done() && engine::Time::Now() < 4 * 60.0f) {
            chain.Frame();
            session.Step(options.step);
        }
        ASSERT_FALSE(chain.runs().empty()) << "the franchise was never entered";
        EXPECT_EQ(chain.runs().back().buildIndex, franchise);
        EXPECT_GE(BotSensors::PadsDone(), 3) << chain.Summary();
    }
}

}  // namespace
