// Layers: the named physics layers the game recognises stations and areas by.
#pragma once
#include <string_view>

namespace engine {

class Layers {
public:
    static int ToIndex(std::string_view name);   // -1 for an unknown name
    static std::string_view ToName(int index);    // "" for an unknown index
    static int Count();
};

}  // namespace engine
