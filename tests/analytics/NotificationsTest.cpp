// The reminder scheduled at every start of a franchise scene, and the push registration.
#include <gtest/gtest.h>

#include <memory>

#include "analytics/MobileNatification.h"
#include "core/GamePrefabs.h"
#include "platform/Runtime.h"
#include "platform/clock/DateTime.h"
#include "platform/clock/WallClock.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Scene.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Services.h"
#include "platform/services/ServicesSystem.h"

namespace {

// The static flag limits this helper to one registration per process, however many worlds the
// tests build.
void RegisterPrefabsOnce() {
    static bool done = false;
    if (!done) RegisterGamePrefabs();
    done = true;
}

// The runtime is a member initializer, so it exists before the constructor body fakes the clock.
// The destructor body runs before members are destroyed, so the fake clock is cleared while the
// runtime still lives.
struct NotificationWorld {
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    NotificationWorld() {
        RegisterPrefabsOnce();
        engine::WallClock::SetFake(*engine::DateTime::FromParts(2026, 12, 23, 9), 60, true);
    }
    ~NotificationWorld() { engine::WallClock::ClearFake(); }
    // Replaces the active scene with a fresh one holding a single prefab, then steps one frame so
    // that the prefab's start-up code gets to run. A second call is a second scene start in the
    // same run.
    void StartScene(const char* prefab) {
        runtime->NewActiveScene("Harbor", 1);
        engine::Instantiate({prefab});
        runtime->StepFrames(1, 1.0f / 60);
    }
};

TEST(Reminder, TwoStartsWithinAMinuteScheduleTwoRemindersEachAMinuteAfterItsStart) {
    NotificationWorld world;
    int64_t firstStart = engine::WallClock::EpochSeconds();
    world.StartScene("MobileNatification");
    // Twenty seconds is less than the reminder's minute, so the first is still pending at the
    // second start. Counted from the first start, the two are due at 60 and 80 seconds.
    engine::WallClock::Advance(20);
    int64_t secondStart = engine::WallClock::EpochSeconds();
    world.StartScene("MobileNatification");

    const auto& scheduled = engine::Services::Notifications().Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_NEAR(double(scheduled[0].fireTimeUtc), double(firstStart + 60), 1);
    EXPECT_NEAR(double(scheduled[1].fireTimeUtc), double(secondStart + 60), 1);
    for (const engine::ScheduledNotification& reminder : scheduled) {
        EXPECT_EQ(reminder.channel, "channel_id");
        EXPECT_EQ(reminder.title, "Tater Harbor!");
        EXPECT_EQ(reminder.text, "Play a game");
        EXPECT_EQ(reminder.smallIcon, "icon_1");
    }
    const auto& channels = engine::Services::Notifications().Channels();
    ASSERT_EQ(channels.size(), 1u) << "registering the channel again replaces it";
    EXPECT_EQ(channels[0].id, "channel_id");
    EXPECT_EQ(channels[0].name, "Default Channel");
    EXPECT_EQ(channels[0].importance, 3);
    EXPECT_EQ(channels[0].description, "Generic notifications");
}

// The push service lives for the run; a scene that is gone must not be called.
TEST(PushRegistration, MessagesAfterTheSceneIsGoneReachNoOne) {
    NotificationWorld world;
    world.StartScene("PushNatification");
    auto& push = engine::Services::Local().push();
    // Checking for one listener each first gives the zeros below a meaning: they show a removal,
    // not a registration that never took place.
    EXPECT_EQ(push.tokenReceived.size(), 1u);
    EXPECT_EQ(push.messageReceived.size(), 1u);
    world.runtime->NewActiveScene("Other", 2);
    world.runtime->StepFrames(1, 1.0f / 60);
    EXPECT_EQ(push.tokenReceived.size(), 0u);
    EXPECT_EQ(push.messageReceived.size(), 0u);
    // Nothing is asserted after these calls. The test passes if both messages, and two frames for
    // any delayed delivery, go by without touching the destroyed scene's component.
    push.SimulateToken("token");
    push.SimulateMessage({"sender", "id", "title", "body"});
    world.runtime->StepFrames(2, 1.0f / 60);
}

}  // namespace
