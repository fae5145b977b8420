// `tater play` checks what it was given and what it has before it opens anything.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/Commands.h"

namespace {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedVariable {
public:
    // A null value removes the variable. The old value is copied into a string because setenv may
    // invalidate the pointer getenv gave, and previous stays empty if there was none, so the
    // destructor knows to unset.
    ScopedVariable(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedVariable() {
        if (previous) setenv(name, previous->c_str(), 1);
        else unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name;
    std::optional<std::string> previous;
};

int Play(const PlayOptions& play, std::string& errors) {
    ::testing::internal::CaptureStderr();
    int result = RunPlay(AppOptions{}, play);
    errors = ::testing::internal::GetCapturedStderr();
    return result;
}

}  // namespace

TEST(PlayCommand, WithoutADisplaySaysSoAndFails) {
    // The third object changes WAYLAND_DISPLAY a second time. Destruction runs in reverse, so it
    // puts back the unset state first and noWayland then restores the original value.
    ScopedVariable noX("DISPLAY", nullptr), noWayland("WAYLAND_DISPLAY", nullptr), empty("WAYLAND_DISPLAY", "");
    std::string errors;

    EXPECT_EQ(Play(PlayOptions{}, errors), 2);

    EXPECT_NE(errors.find("play: no display"), std::string::npos) << errors;
}

TEST(PlayCommand, RefusesWindowSizesAndFrameCountsThatCannotBe) {
    struct Case {
        int width, height, frames;
        const char* message;
    };
    const Case cases[] = {
        {0, 720, 0, "play: --width: "},
        {1280, -5, 0, "play: --height: "},
        {100000, 720, 0, "play: --width: "},
        {1280, 720, -1, "play: --frames: "},
    };
    for (const Case& c : cases) {
        PlayOptions play;
        play.width = c.width;
        play.height = c.height;
        play.frames = c.frames;
        std::string errors;
        EXPECT_EQ(Play(play, errors), 2) << c.message;
        // Searching backwards from position 0 can match only at the start, so the message must
        // come first in the output.
        EXPECT_EQ(errors.rfind(c.message, 0), 0u) << errors;
    }
}
