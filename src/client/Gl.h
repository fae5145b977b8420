// Gl: the OpenGL 3.3 core entry points the client calls. The system's GL library exports every core
// function directly, so no loader is needed; a context must be current before any call.
#pragma once
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
