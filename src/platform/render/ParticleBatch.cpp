/*
 * Expands each visible particle on the CPU into two triangles and sends them all with one draw
 * call. The constructor sets up the vertex layout and paints the fallback dot texture; Draw
 * refills the vertex list, uploads it whole and draws it. Blending and depth state, like the
 * camera's right and up vectors, come from the caller.
 */
#include "platform/render/ParticleBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/graphics/ParticleEmitter.h"

namespace qd {

namespace {

// The v flip makes a square's upper edge, v = 1, sample at 0, where the first uploaded row lies.
const char* particleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = vec2(aUv.x, 1.0 - aUv.y);
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* particleFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

constexpr int dotSize = 64;

}  // namespace

ParticleBatch::ParticleBatch() : program(particleVertex, particleFragment, "particle") {
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &buffer);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);

  // White, opaque in the middle and fading smoothly to nothing at the rim.
  std::vector<uint8_t> pixels(static_cast<size_t>(dotSize) * dotSize * 4);
  for (int y = 0; y < dotSize; ++y)
    for (int x = 0; x < dotSize; ++x) {
      // Measured at pixel centres, so the dot is symmetric: x = 0 gives -0.984 and x = 63 gives
      // +0.984.
      const float dx = (static_cast<float>(x) + 0.5f) / dotSize * 2 - 1,
                  dy = (static_cast<float>(y) + 0.5f) / dotSize * 2 - 1;
      // Without the clamp alpha would rise again past the rim: a corner pixel has d of about 1.39,
      // which would give 0.88 instead of 0.
      const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
      // Halfway out, d = 0.5 gives 0.75 * 0.75 = 0.5625, stored as 143.
      const float alpha = (1 - d * d) * (1 - d * d);
      uint8_t* p = &pixels[(static_cast<size_t>(y) * dotSize + static_cast<size_t>(x)) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(alpha * 255));
    }
  glGenTextures(1, &softDot);
  glBindTexture(GL_TEXTURE_2D, softDot);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, dotSize, dotSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Only level 0 is uploaded, and the default minifying filter expects mipmaps, so the texture
  // would be incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

ParticleBatch::~ParticleBatch() {
  glDeleteTextures(1, &softDot);
  glDeleteBuffers(1, &buffer);
  glDeleteVertexArrays(1, &vertexArray);
}

void ParticleBatch::Draw(const ParticleEmitter& emitter, GLuint texture, const Matrix4& viewProjection,
                         const Vector3& right, const Vector3& up) {
  const ParticlePool& pool = emitter.Pool();
  if (pool.Count() == 0) return;
  const ParticleMotion motion = emitter.Motion();
  vertices.clear();
  for (size_t i = 0; i < pool.Count(); ++i) {
    const Particle& p = pool.At(i);
    const Vector3 at = emitter.ToWorld(p.position);
    const float half = ParticlePool::SizeAt(p, motion) * 0.5f;
    const Color c = ParticlePool::ColorAt(p, motion);
    // Particles with no size or no opacity add no vertices, so the list can end up empty even when
    // the pool is not; hence the second check after the loop.
    if (half <= 0 || c.a <= 0) continue;
    // In the camera's plane a is lower left, b lower right, d upper left and e upper right; a size
    // of 2 reaches 1 unit each way from the centre.
    const Vector3 a = at - right * half - up * half, b = at + right * half - up * half;
    const Vector3 d = at - right * half + up * half, e = at + right * half + up * half;
    const Vertex corners[4] = {{a.x, a.y, a.z, 0, 0, c.r, c.g, c.b, c.a},
                               {b.x, b.y, b.z, 1, 0, c.r, c.g, c.b, c.a},
                               {e.x, e.y, e.z, 1, 1, c.r, c.g, c.b, c.a},
                               {d.x, d.y, d.z, 0, 1, c.r, c.g, c.b, c.a}};
    // Triangles a-b-e and a-e-d share the diagonal, so each particle drawn takes six vertices.
    for (const int k : {0, 1, 2, 0, 2, 3}) vertices.push_back(corners[k]);
  }
  if (vertices.empty()) return;
  program.Use();
  glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
  glUniform1i(program.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture != 0 ? texture : softDot);
  glBindVertexArray(vertexArray);
  // The vertex array remembers which buffer its attributes read but not the GL_ARRAY_BUFFER
  // binding, which the upload below writes through.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

}  // namespace qd
