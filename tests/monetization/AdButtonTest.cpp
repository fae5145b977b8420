// The ad button's label follows the wallet's tickets while the button is shown.
#include <gtest/gtest.h>

#include "AdWorld.h"
#include "monetization/AdButton.h"

namespace {

using ads_test::AdWorld;

// One ticket is in the wallet and the ads are not started, so the ticket label is due when a test
// first shows the button.
struct AdButtonLabels : ::testing::Test {
    AdWorld world{1, false};
    AdButton* button = nullptr;
    engine::SceneObject* free = nullptr;
    engine::SceneObject* ticket = nullptr;

    void SetUp() override {
        // Created inactive, so both labels are set on the button before a test first shows it.
        engine::SceneObject* object = world.Object("AdButton", nullptr, false);
        free = world.Object("Free", object);
        ticket = world.Object("Ticket", object);
        button = object->AddComponent<AdButton>();
        button->freeTextObj = free;
        button->ticketObj = ticket;
    }
    // "free" when the advertisement label shows, "ticket" for the ticket label, "?" for anything else.
    std::string Shown() const {
        // Both labels on or both off gives "?", so each check covers the pair and not one label
        // alone.
        if (free->activeSelf() && !ticket->activeSelf()) return "free";
        if (!free->activeSelf() && ticket->activeSelf()) return "ticket";
        return "?";
    }
};

TEST_F(AdButtonLabels, ShowTheTicketWhileOneIsHeldAndSwitchBackWhenSpent) {
    button->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(), "ticket");
    world.wallet->TicketSpent();
    EXPECT_EQ(Shown(), "free");
    world.wallet->TicketGet();
    EXPECT_EQ(Shown(), "ticket");
}

TEST_F(AdButtonLabels, AHiddenButtonCatchesUpWhenShownAgain) {
    button->gameObject()->SetActive(true);
    button->gameObject()->SetActive(false);
    // The ticket goes while the button is hidden; the label keeps its old state until the button
    // is shown again.
    world.wallet->TicketSpent();
    EXPECT_EQ(Shown(), "ticket") << "a hidden button does not listen";
    button->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(), "free");
    // After a second hide and show, one change in each direction checks that the label still
    // follows the wallet.
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    world.wallet->TicketGet();
    EXPECT_EQ(Shown(), "ticket") << "showing it twice leaves one subscription that works";
    world.wallet->TicketSpent();
    EXPECT_EQ(Shown(), "free");
}

}  // namespace
