#include "platform/render/ShaderSource.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/render/Gl.h"

namespace qd {

ShaderSource::Dialect ShaderSource::Target() {
  if constexpr (gl::es) return Dialect::Es300;
  // Mesa compiles ES 3.00 shaders in a desktop context too, so the desktop window can check
  // that every shader builds under the browser's stricter rules.
  static const bool asked = [] {
    const char* value = std::getenv("QD_GLSL_ES");
    return value != nullptr && std::string_view(value) == "1";
  }();
  return asked ? Dialect::Es300 : Dialect::Core330;
}

std::string_view ShaderSource::Prelude(Stage stage, Dialect dialect) {
  if (dialect == Dialect::Core330) return "#version 330 core\n";
  // ES has no default float precision in fragment shaders; highp is required of every ES 3.0
  // device, and the blur's weights and the lighting want it.
  return stage == Stage::Vertex ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                : "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                  "precision highp sampler2D;\n";
}

std::string ShaderSource::Complete(Stage stage, std::string_view body, Dialect dialect) {
  const size_t first = body.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && body.substr(first, 8) == "#version")
    throw std::invalid_argument("shader body brings its own #version line");
  std::string text(Prelude(stage, dialect));
  text += "#line 1\n";
  text += body;
  return text;
}

}  // namespace qd
