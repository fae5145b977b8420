// The autopilot's hand for offers: it steps onto an offer it can take without an advertisement,
// waits for the panel and takes it; it leaves the others alone and claims ticket gifts.
#include <gtest/gtest.h>

#include "bot/OfferTaker.h"
#include "core/IdleLevelDataManager.h"
#include "monetization/OffersWorld.h"

namespace {

using offers_test::OffersWorld;

struct OfferCase {
    const char* name;
    bool firstFreeTaken;
    int tickets;
    bool taken;
    int ticketsSpent;
    float takeFrom = 0;   // offers are left alone before this game time
};

class OfferTaking : public ::testing::TestWithParam<OfferCase> {};

TEST_P(OfferTaking, TakesWhatCostsNoAdvertisement) {
    const OfferCase& c = GetParam();
    OffersWorld world({{2, 0, 0}}, [&c] {
        if (c.firstFreeTaken) engine::Prefs::SetInt("FirstTimeMonetizationPanel", 1);
        engine::Prefs::SetInt("TicketCount", c.tickets);
    });
    MonetizationManager& manager = *world.manager;
    manager.RewardIndexes = {0};
    manager.GetMonetizationObject();
    world.Frames(1);
    ASSERT_TRUE(manager.glove->activeSelf());

    OfferTaker taker;
    taker.takeFrom = c.takeFrom;
    PlayerControllerManager* player = world.level->player;
    // The test's legs: a push moves the character straight to where it is pushed.
    const OfferTaker::Push push = [player](const glm::vec3& direction, float) {
        player->transform()->SetPosition(player->transform()->position() + direction);
    };
    bool steered = false;
    for (int frame = 0; frame < 120; ++frame) {
        steered = taker.Frame(float(frame) / 60, push, [] {}) || steered;
        world.Frames(1);
    }
    EXPECT_EQ(steered, c.taken);
    EXPECT_EQ(taker.stats().taken.count("Glove") > 0, c.taken) << taker.Report();
    EXPECT_EQ(taker.stats().ticketsSpent, c.ticketsSpent);
    EXPECT_EQ(manager.GloveTimeLeft() > 0, c.taken) << "the booster runs";
    EXPECT_EQ(taker.stats().adsWatched, 0);
}

INSTANTIATE_TEST_SUITE_P(Offers, OfferTaking,
                         ::testing::Values(OfferCase{"theFirstFreeOffer", false, 0, true, 0},
                                           OfferCase{"withATicket", true, 1, true, 1},
                                           OfferCase{"onlyForAnAdvertisement", true, 0, false, 0},
                                           OfferCase{"freeButTooEarly", false, 0, false, 0, 60},
                                           OfferCase{"withATicketButTooEarly", true, 1, false, 0, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OfferTaking, ClaimsATicketGiftWhenItIsDue) {
    OffersWorld world({{9, 0, 9}}, [] { engine::Prefs::SetInt("FirstTimeMonetizationPanel", 1); });
    world.manager->ticketPoints = {{2, 1}};
    world.Seconds(1.5f);
    ASSERT_TRUE(world.manager->ticketPanel->activeSelf());
    OfferTaker taker;
    taker.Frame(0, [](const glm::vec3&, float) {}, [] {});
    EXPECT_EQ(taker.stats().ticketGifts, 1);
    EXPECT_EQ(IdleLevelDataManager::Instance()->TicketCount, 2);
    EXPECT_FALSE(world.manager->ticketPanel->activeSelf());
}

}  // namespace
