#pragma once
// OpenGL 3.3 core entry points. The system libGL exports them all, so they are called directly
// rather than looked up at run time. Only src/platform/render includes this.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
