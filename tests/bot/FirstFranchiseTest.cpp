// The autopilot plays the game's first franchise from a fresh save, as `tater run --bot` does: from
// the loading scene through every pad to the full progress bar.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "bot/Autopilot.h"
#include "monetization/DailyBonus.h"
#include "platform/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/Time.h"

namespace {

// A fresh save is greeted by the day's bonus; the autopilot in a window claims it, the one that
// measures pacing leaves it.
TEST(AutopilotGreeting, ClaimsTheDailyBonusOnlyWhenToldTo) {
    for (bool claims : {true, false}) {
        AppOptions options;
        options.scene = 1;
        GameSession session;
        std::string problem;
        ASSERT_TRUE(session.Start(options, "", &problem)) << problem;
        Autopilot bot;
        bot.claimsDailyBonus = claims;
        bot.Attach();
        for (int frame = 0; frame < 120; ++frame) session.Step(options.step);
        std::vector<DailyBonus*> bonuses = engine::Runtime::Current().AllOfType<DailyBonus>();
        ASSERT_FALSE(bonuses.empty());
        EXPECT_EQ(bonuses.front()->IsOffered(), !claims) << "claims " << claims;
        EXPECT_EQ(engine::Prefs::GetInt(DailyBonus::dailyKey, 0), claims ? 1 : 0) << "claims " << claims;
        bot.Detach();
        session.Shutdown();
    }
}

TEST(AutopilotFirstFranchise, CompletesItFromAFreshSave) {
    AppOptions options;   // the loading scene first, an in-memory save
    GameSession session;
    std::string problem;
    ASSERT_TRUE(session.Start(options, "", &problem)) << problem;
    Autopilot bot;
    std::vector<std::string> goals;
    const bool verbose = std::getenv("TATER_BOT_STORY") != nullptr;   // tell every goal, and progress every ten seconds
    bot.onGoal = [&](const std::string& line) {
        goals.push_back(line);
        if (verbose) std::fprintf(stderr, "%s\n", line.c_str());
    };
    bot.Attach();
    const float limit = 40 * 60;   // game seconds: the franchise is laid out for 25 to 40 minutes
    while (!bot.FranchiseComplete() && engine::Time::Now() < limit) {
        session.Step(options.step);
        if (verbose && engine::Time::FrameCount() % 600 == 0) std::fprintf(stderr, "%s\n", bot.ProgressLine().c_str());
    }
    std::string story;
    for (size_t i = goals.size() > 40 ? goals.size() - 40 : 0; i < goals.size(); ++i) story += goals[i] + "\n";
    EXPECT_TRUE(bot.FranchiseComplete()) << bot.ProgressLine() << "\n" << story;
    EXPECT_EQ(BotSensors::PadsDone(), BotSensors::PadsTotal());
    EXPECT_GT(bot.stats().customersServed, 0);
    EXPECT_GE(engine::Time::Now(), 25 * 60.0f) << "the franchise is over too soon";
    EXPECT_LE(bot.LongestPadWait(), 3 * 60.0f) << "a player waits too long for the next pad";
    std::printf("%s", bot.Summary().c_str());
}

}  // namespace
