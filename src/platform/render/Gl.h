#pragma once
// The one place that knows which OpenGL the renderer runs on. Desktop: OpenGL 3.3 core, whose
// entry points the system libGL exports (called directly, not looked up at run time). Browser:
// WebGL 2, which is OpenGL ES 3.0. Code outside this header uses only what both have; the few
// calls that differ get a name here. Only src/platform/render includes this.
#if defined(__EMSCRIPTEN__)
#define QD_GL_ES 1
#include <GLES3/gl3.h>
#else
#define QD_GL_ES 0
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif

namespace qd::gl {

// True on the OpenGL ES / WebGL 2 target.
constexpr bool es = QD_GL_ES != 0;

}  // namespace qd::gl
