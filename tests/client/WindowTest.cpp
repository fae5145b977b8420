// The window and its context as the driver gives them.
#include <gtest/gtest.h>

#include <string>

#include "PinnedDrivers.h"
#include "TestDisplay.h"
#include "client/Window.h"

using namespace client;

// Opens one hidden 200 by 100 window with 4 samples asked for, then checks the drawable's size,
// that the renderer has a name, and how many samples a software renderer was given.
TEST(Window, OpensAContextAndTakesMultisamplingOnlyWhereItIsCheap) {
    std::string why;
    if (!testing_display::Ensure(&why)) GTEST_SKIP() << "no display: " << why;
    third_party_leaks::KeepGraphicsDriversLoaded();
    Window window;
    WindowOptions options;
    options.width = 200;
    options.height = 100;
    options.hidden = true;
    options.msaaSamples = 4;

    ASSERT_TRUE(window.Open(options, &why)) << why;

    EXPECT_EQ(window.drawableWidth(), 200);
    EXPECT_EQ(window.drawableHeight(), 100);
    std::string renderer = window.renderer();
    EXPECT_FALSE(renderer.empty());
    // Mesa's software rasterizers; for another renderer the sample count goes unchecked.
    bool software = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
    if (software) {
        EXPECT_EQ(window.msaaSamples(), 0) << renderer << " shades every sample on the processor";
    }
}
