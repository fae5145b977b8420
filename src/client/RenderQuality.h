// RenderQuality: what the renderer spends on a picture. "high" casts the sun's shadows from a fine
// shadow map with soft edges; "medium" from a coarser map with harder edges; "low" draws only soft
// discs under standing things, for software rasterisers that cannot afford a shadow pass.
#pragma once
#include <optional>
#include <string_view>

namespace client {

struct RenderQuality {
    int shadowMapSize = 2048;   // texels along each side; 0 draws discs under things instead
    bool softShadows = true;    // four filtered taps per pixel instead of one
    int msaaSamples = 4;        // asked of the window; software rasterisers get none whatever it says
    bool smoothEdges = true;    // edges smoothed in one pass over the picture where the window has no multisampling
    float renderScale = 1;      // the world drawn at this share of the window's size, then stretched onto it

    static RenderQuality High() { return {}; }
    static RenderQuality Medium() { return {1024, false, 2, false, 1}; }
    static RenderQuality Low() { return {0, false, 0, false, 1}; }
    // "high", "medium" or "low"; nothing for any other word.
    static std::optional<RenderQuality> Named(std::string_view name) {
        if (name == "high") return High();
        if (name == "medium") return Medium();
        if (name == "low") return Low();
        return std::nullopt;
    }
};

}  // namespace client
