// OffscreenTarget: a framebuffer of its own (colour and depth) to draw into without a visible window,
// for tests and captures at a size other than the window's.
#pragma once

namespace client {

class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool Create(int width, int height);   // needs a current GL context; false if the driver refuses
    void Destroy();
    void Bind() const;                    // draws and reads go here until Unbind
    static void Unbind();                 // back to the window's framebuffer

    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }

private:
    unsigned framebuffer = 0;
    unsigned colorBuffer = 0;
    unsigned depthBuffer = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

}  // namespace client
