// DisplaySettings: the screen the game draws to and the pace it asks for. The client sets the screen
// size when its window opens or resizes and reads targetFrameRate and vSyncCount; headless runs keep
// the default portrait phone screen, 1080 x 1920 (aspect 9:16).
//
// With vSyncCount above 0 the client waits for that many display refreshes per frame and ignores
// targetFrameRate; otherwise it caps at targetFrameRate frames a second (-1: as fast as it can).
#pragma once
#include <glm/glm.hpp>

#include "platform/Runtime.h"

namespace engine {

class DisplaySettings : public System {
public:
    static constexpr glm::vec2 defaultScreenSize{1080, 1920};

    static DisplaySettings& Current();   // of the current runtime

    glm::vec2 screenSize() const { return screen; }
    void SetScreenSize(glm::vec2 pixels);   // each side at least 1
    float aspect() const { return screen.x / screen.y; }

    int targetFrameRate = -1;
    int vSyncCount = 1;

private:
    glm::vec2 screen = defaultScreenSize;
};

}  // namespace engine
