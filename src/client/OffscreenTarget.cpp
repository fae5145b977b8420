/*
 * Holds one GL framebuffer with an RGBA8 colour and a 24-bit depth renderbuffer. A nonzero
 * framebuffer name marks it as alive. Create releases what was there before building, so calling
 * it again resizes the target, and callers Bind before they draw.
 */
#include "client/OffscreenTarget.h"

#include "client/Gl.h"

namespace client {

OffscreenTarget::~OffscreenTarget() { Destroy(); }

bool OffscreenTarget::Create(int width, int height) {
    Destroy();
    if (width <= 0 || height <= 0) return false;
    pixelWidth = width;
    pixelHeight = height;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colorBuffer);
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Framebuffer 0 is left bound on success too, not whatever was bound before.
    Unbind();
    // Destroy also zeroes the size, so width() and height() give 0 after a failure.
    if (!complete) Destroy();
    return complete;
}

void OffscreenTarget::Destroy() {
    // A target that was never created makes no GL call here, so its destructor needs no context.
    if (!framebuffer) return;
    glDeleteFramebuffers(1, &framebuffer);
    GLuint buffers[] = {colorBuffer, depthBuffer};
    glDeleteRenderbuffers(2, buffers);
    framebuffer = colorBuffer = depthBuffer = 0;
    pixelWidth = pixelHeight = 0;
}

void OffscreenTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer); }

void OffscreenTarget::Unbind() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

}  // namespace client
