#pragma once
#include <vector>

#include "platform/graphics/Matrix4.h"
#include "platform/math/Vector3.h"
#include "platform/render/Gl.h"
#include "platform/render/GlProgram.h"

namespace qd {

class ParticleEmitter;

// Draws one emitter's live particles in one call: each a square facing the camera, tinted by its
// colour over life, from the emitter's sprite or a soft round dot made here. The vertex array is
// kept between frames, so a steady number of particles allocates nothing.
class ParticleBatch {
 public:
  ParticleBatch();
  ~ParticleBatch();
  ParticleBatch(const ParticleBatch&) = delete;
  ParticleBatch& operator=(const ParticleBatch&) = delete;

  GLuint SoftDot() const { return softDot; }
  // `texture` 0 draws the soft dot. Leaves its program and vertex array bound.
  void Draw(const ParticleEmitter& emitter, GLuint texture, const Matrix4& viewProjection, const Vector3& right,
            const Vector3& up);

 private:
  struct Vertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
  };

  GlProgram program;
  GLuint vertexArray = 0;
  GLuint buffer = 0;
  GLuint softDot = 0;
  std::vector<Vertex> vertices;
};

}  // namespace qd
