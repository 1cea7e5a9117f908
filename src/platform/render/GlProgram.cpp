/*
 * Turns two shader bodies into one linked program, or throws with the driver's log. The
 * constructor compiles the vertex stage, then the fragment stage, links them and keeps only the
 * program. Each failure path deletes the GL objects made so far before throwing, because the
 * destructor does not run for a constructor that throws.
 */
#include "platform/render/GlProgram.h"

#include <stdexcept>
#include <vector>

#include "platform/render/ShaderSource.h"

namespace qd {

namespace {

GLuint Compile(GLenum stage, const char* body, const std::string& name) {
  const std::string text = ShaderSource::Complete(
      stage == GL_VERTEX_SHADER ? ShaderSource::Stage::Vertex : ShaderSource::Stage::Fragment, body);
  const char* source = text.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed char, so the message below still ends in a terminated string when the
  // reported length is 0.
  std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  glDeleteShader(shader);
  throw std::runtime_error(name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log.data());
}

}  // namespace

GlProgram::GlProgram(const char* vertexBody, const char* fragmentBody, const std::string& name) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexBody, name);
  GLuint fragment = 0;
  try {
    fragment = Compile(GL_FRAGMENT_SHADER, fragmentBody, name);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // While attached, the shaders are only marked for deletion; they go when the program is deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return;
  char log[1024] = {};
  glGetProgramInfoLog(program, sizeof log, nullptr, log);
  glDeleteProgram(program);
  throw std::runtime_error(name + " shader program: " + log);
}

GlProgram::~GlProgram() { glDeleteProgram(program); }

}  // namespace qd
