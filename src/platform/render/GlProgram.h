#pragma once
#include <string>

#include "platform/render/Gl.h"

namespace qd {

// A linked vertex and fragment shader pair, built from bodies without a #version line (see
// ShaderSource, which completes them for the target).
class GlProgram {
 public:
  // Throws std::runtime_error with the compiler's log when a stage does not build.
  GlProgram(const char* vertexBody, const char* fragmentBody, const std::string& name);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(program); }
  GLint Uniform(const char* uniformName) const { return glGetUniformLocation(program, uniformName); }

 private:
  GLuint program = 0;
};

}  // namespace qd
