// SceneTarget: where the world is drawn when the window does not take it directly: a colour texture
// and a depth buffer of their own, smaller than the window when the quality draws the world at a
// reduced scale. Presenting stretches the picture onto the framebuffer that was bound before,
// smoothing its edges on the way when asked (anti-aliasing for rasterisers that cannot afford
// multisampling).
#pragma once
#include <string>

namespace client {

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Needs a current context. Bind remembers the framebuffer bound before it for Present; false when
    // the driver refuses a target of that size.
    bool Bind(int width, int height, std::string* problem = nullptr);
    void Present(int width, int height, bool smoothEdges);
    void Shutdown();

    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }

private:
    bool Build(int width, int height);
    bool BuildPrograms(std::string* problem);
    void Release();

    unsigned framebuffer = 0, colorTexture = 0, depthBuffer = 0;
    unsigned copyProgram = 0, smoothProgram = 0, emptyVertexArray = 0;
    int copyTexel = -1, smoothTexel = -1;
    int pixelWidth = 0, pixelHeight = 0;
    int outerFramebuffer = 0;
    bool programsFailed = false;
};

}  // namespace client
