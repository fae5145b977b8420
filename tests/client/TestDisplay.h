// TestDisplay: an X display for window tests. When DISPLAY is unset (CI, a plain terminal) it starts a
// private Xvfb server on a free display number and points DISPLAY at it; the server is stopped when
// the test program ends. Tests that cannot get a display skip. It also turns Mesa's shader
// disk cache off for the test program (unless MESA_SHADER_CACHE_DISABLE says otherwise).
#pragma once
#include <string>

namespace testing_display {

// True when DISPLAY names a display (already set, or a server started here). why says what failed.
bool Ensure(std::string* why);

}  // namespace testing_display
