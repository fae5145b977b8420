/*
 * Tests scheduled notifications and simulated push messages. The fixture runs a Runtime whose data
 * directory is temporary, changes channels and reminders through the scheduler, and reads
 * notifications.json back to prove that the file follows the state in memory. Push messaging has
 * its own test, where a token and a message reach subscribers only once a frame has been stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDirectory.h"
#include "platform/Runtime.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Services.h"
#include "platform/services/ServicesSystem.h"

using namespace engine;

namespace {

const NotificationChannel reminderChannel{"channel_id", "Default Channel", 3, "Generic notifications"};

class NotificationsTest : public ::testing::Test {
protected:
    RuntimeOptions Options() {
        RuntimeOptions o;
        o.dataDirectory = directory.str();
        return o;
    }
    // Loads the file afresh, so a test sees what was written and not what the scheduler remembers.
    // EXPECT is used because the ASSERT macros work only in functions returning void; on failure
    // the problem text is printed and the caller still gets a file.
    NotificationsFile ReadBack() {
        NotificationsFile file;
        std::string problem;
        EXPECT_TRUE(ReadNotificationsFile(directory.File("notifications.json"), file, &problem)) << problem;
        return file;
    }

    // The directory must be declared before the runtime. Options reads its path while the runtime
    // is being built, and members are destroyed in reverse order, so the runtime ends before its
    // folder is deleted.
    testsupport::TempDirectory directory;
    Runtime runtime{Options()};
    NotificationScheduler& notifications = Services::Notifications();
};

TEST_F(NotificationsTest, ScheduledRemindersAreListedAndWrittenForTheCommandLine) {
    notifications.RegisterChannel(reminderChannel);
    int first = notifications.Schedule("channel_id", "Tater Harbor!", "Play a game", 1'700'000'060, "icon_1");
    int second = notifications.Schedule("channel_id", "Tater Harbor!", "Play a game", 1'700'000'090, "icon_1");

    EXPECT_NE(first, second);
    ASSERT_EQ(notifications.Scheduled().size(), 2u);
    NotificationsFile file = ReadBack();
    // ASSERT ends the test on a wrong size, which keeps the indexing below within the list.
    ASSERT_EQ(file.channels.size(), 1u);
    EXPECT_EQ(file.channels[0].name, "Default Channel");
    EXPECT_EQ(file.channels[0].importance, 3);
    ASSERT_EQ(file.scheduled.size(), 2u);
    EXPECT_EQ(file.scheduled[1].fireTimeUtc, 1'700'000'090);
    EXPECT_EQ(file.scheduled[0].smallIcon, "icon_1");
}

TEST_F(NotificationsTest, RegisteringAChannelAgainReplacesIt) {
    notifications.RegisterChannel(reminderChannel);
    NotificationChannel renamed = reminderChannel;
    renamed.name = "Reminders";
    notifications.RegisterChannel(renamed);
    // The renamed channel has the same id, so it takes the place of the first one in memory and in
    // the file instead of becoming a second entry.
    ASSERT_EQ(notifications.Channels().size(), 1u);
    EXPECT_EQ(ReadBack().channels[0].name, "Reminders");
}

TEST_F(NotificationsTest, ANotificationOnAnUnregisteredChannelIsNotScheduled) {
    // Zero stands for a refused notification. The reason goes to the list of problems, and nothing
    // is scheduled.
    EXPECT_EQ(notifications.Schedule("nowhere", "Tater Harbor!", "Play a game", 60), 0);
    EXPECT_TRUE(notifications.Scheduled().empty());
    EXPECT_EQ(Services::Local().problems().size(), 1u);
}

TEST_F(NotificationsTest, CancelAllEmptiesTheListAndTheFile) {
    notifications.RegisterChannel(reminderChannel);
    notifications.Schedule("channel_id", "Tater Harbor!", "Play a game", 60);
    notifications.CancelAll();
    EXPECT_TRUE(notifications.Scheduled().empty());
    EXPECT_TRUE(ReadBack().scheduled.empty());
}

TEST(NotificationsFileReader, ABrokenFileIsReportedWithItsPath) {
    testsupport::TempDirectory directory;
    directory.Write("notifications.json", R"({"channels": 3})");
    NotificationsFile file;
    std::string problem;
    EXPECT_FALSE(ReadNotificationsFile(directory.File("notifications.json"), file, &problem));
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix and leaves the wording after the path open.
    EXPECT_EQ(problem.rfind(directory.File("notifications.json") + ": ", 0), 0u);
}

class PushListener {
public:
    void Token(const std::string& token) { tokens.push_back(token); }
    void Message(const PushMessage& message) { senders.push_back(message.from); }
    std::vector<std::string> tokens;
    std::vector<std::string> senders;
};

TEST(PushMessaging, SimulatedTokenAndMessageArriveInTheNextFrame) {
    Runtime runtime;
    runtime.NewActiveScene("Test", 1);
    LocalPushMessaging& push = Services::Local().push();
    PushListener listener;
    push.tokenReceived.Subscribe(&listener, &PushListener::Token);
    push.messageReceived.Subscribe(&listener, &PushListener::Message);

    push.SimulateToken("scenario-token");
    push.SimulateMessage({"campaign-7", "m1", "Come back", "Your fries are cold"});
    // Simulating only queues the delivery. A listener called straight away would already hold the
    // token here.
    EXPECT_TRUE(listener.tokens.empty());
    runtime.StepFrames(1);
    EXPECT_EQ(listener.tokens, std::vector<std::string>{"scenario-token"});
    EXPECT_EQ(listener.senders, std::vector<std::string>{"campaign-7"});
    EXPECT_EQ(push.token(), "scenario-token");
}

}  // namespace
