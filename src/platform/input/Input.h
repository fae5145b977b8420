// Input: what the game asks of the keyboard and pointer this frame. GetKeyDown is true only in the
// frame a key went down; GetKey while it is held.
#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/input/Key.h"

namespace engine {

class InputSource;
struct InputState;

class Input {
public:
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);

    static glm::vec2 pointerPosition();
    static bool GetPointer();          // held
    static bool GetPointerDown();      // went down this frame
    static bool GetPointerUp();        // went up this frame

    static const InputState& state();  // the whole frame
    static InputSource& Source();
    static void SetSource(std::unique_ptr<InputSource> source);   // null puts a plain source back
};

}  // namespace engine
