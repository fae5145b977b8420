/*
 * Tests the local social SDK and the review prompt. Initialisation is asynchronous: its result
 * arrives while the runtime is stepped, and app activations count only after it has succeeded. The
 * parameter runs that test once for success and once for failure.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/Runtime.h"
#include "platform/services/LocalSocialSdk.h"
#include "platform/services/Services.h"
#include "platform/services/ServicesSystem.h"

using namespace engine;

namespace {

class SocialSdkTest : public ::testing::TestWithParam<bool> {
protected:
    Runtime runtime;
    LocalSocialSdk& social = Services::Local().social();
};

TEST_P(SocialSdkTest, InitialisationReportsItsConfiguredResultAndGatesActivation) {
    bool succeeds = GetParam();
    social.SetInitializeSucceeds(succeeds);
    // Stays empty until the callback runs, so a callback that never came is not mistaken for a
    // failure.
    std::optional<bool> result;
    social.Initialize([&](bool ok) { result = ok; });
    social.ActivateApp();   // too early: not counted
    runtime.StepSeconds(1);

    EXPECT_EQ(result, succeeds);
    EXPECT_EQ(social.IsInitialized(), succeeds);
    social.ActivateApp();
    // At most one: the early call above is never counted afterwards, and after a failed
    // initialisation the second is ignored too.
    EXPECT_EQ(social.activations(), succeeds ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Results, SocialSdkTest, ::testing::Bool());

TEST(ReviewPrompt, EveryRequestIsRecorded) {
    Runtime runtime;
    Services::Review().RequestReview();
    Services::Review().RequestReview();
    EXPECT_EQ(Services::Local().review().requests(), 2);
}

}  // namespace
