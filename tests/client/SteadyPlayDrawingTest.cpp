// The built restaurant with the autopilot at work: once play is steady, collecting a frame for drawing
// allocates nothing, and drawing the whole frame frees what it allocates, so a long session's memory
// stays flat however many customers come and go.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/CountedAllocations.h"
#include "WindowFixture.h"
#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "bot/Autopilot.h"
#include "client/ClientCamera.h"
#include "client/RenderList.h"
#include "client/SceneDrawer.h"
#include "platform/Runtime.h"

using namespace client;

namespace {

constexpr float step = 1.0f / 60;

// The first franchise fully built, the autopilot playing it.
struct BuiltRestaurant {
    BuiltRestaurant() {
        AppOptions options;
        options.scene = 1;
        options.unlockAll = true;
        started = session.Start(options, "", &problem);
        autopilot.claimsDailyBonus = true;
        if (started) autopilot.Attach();
    }
    ~BuiltRestaurant() { autopilot.Detach(); }

    GameSession session;
    Autopilot autopilot;
    std::string problem;
    bool started = false;
};

// Allocations made and freed while a piece of work runs, summed over the frames it ran in.
struct AllocationTally {
    template <class Work> void During(Work&& work) {
        const long allocationsBefore = counted_allocations::Allocations(), releasesBefore = counted_allocations::Releases();
        work();
        allocated += counted_allocations::Allocations() - allocationsBefore;
        released += counted_allocations::Releases() - releasesBefore;
    }
    long allocated = 0, released = 0;
};

}  // namespace

TEST(SteadyPlayDrawing, CollectingTheBuiltRestaurantAllocatesNothing) {
    constexpr int warmUpFrames = 1200, measuredFrames = 3600;   // a minute of play after twenty seconds
    BuiltRestaurant restaurant;
    ASSERT_TRUE(restaurant.started) << restaurant.problem;
    SceneDrawer drawer;
    RenderList list;
    const ClientCamera camera = ClientCamera::LookingAt({0, 0, -4}, 0, 50, 40, 30);
    auto collect = [&] { drawer.Collect(restaurant.session.runtime(), camera, 16.0f / 9, list); };
    for (int frame = 0; frame < warmUpFrames; ++frame) {
        restaurant.session.Step(step);
        collect();
    }
    AllocationTally tally;
    size_t mostItems = 0;
    for (int frame = 0; frame < measuredFrames; ++frame) {
        restaurant.session.Step(step);
        tally.During(collect);
        mostItems = std::max(mostItems, list.items.size());
    }
    EXPECT_GT(mostItems, 1000u) << "the built restaurant was not drawn";
    // The play is the same on every run, so not even a list's growth to a new high mark is left to chance.
    EXPECT_EQ(tally.allocated, 0) << tally.released << " releases in " << measuredFrames << " frames";
}

// The whole frame in a window: the world with shadows, the labels and the HUD. The graphics driver's
// own C code allocates outside these counts; what is counted is ours and the driver's C++ parts. A
// batch of the renderer may still grow to a new high mark now and then, freeing its old store.
class SteadyPlayWindow : public WindowFixture<> {
protected:
    static void SetUpTestSuite() { OpenWindow(640, 360); }
};

TEST_F(SteadyPlayWindow, DrawingFramesOfTheBuiltRestaurantFreesWhatItAllocates) {
    if (!WindowReady()) return;
    constexpr int warmUpFrames = 600, measuredFrames = 600;
    BuiltRestaurant restaurant;
    ASSERT_TRUE(restaurant.started) << restaurant.problem;
    painter().SetQuality(RenderQuality::Medium());
    const ClientCamera camera = ClientCamera::LookingAt({0, 0, -4}, 0, 50, 40, 30);
    auto draw = [&] { DrawOnly(restaurant.session.runtime(), camera); };
    for (int frame = 0; frame < warmUpFrames; ++frame) {
        restaurant.session.Step(step);
        if (frame % 10 == 0 || frame + 60 >= warmUpFrames) draw();
    }
    AllocationTally tally;
    for (int frame = 0; frame < measuredFrames; ++frame) {
        restaurant.session.Step(step);
        tally.During(draw);
    }
    EXPECT_GT(painter().lastScene().items.size(), 1000u) << "the built restaurant was not drawn";
    EXPECT_EQ(tally.allocated - tally.released, 0)
        << tally.allocated << " allocations and " << tally.released << " releases in " << measuredFrames << " frames";
}
