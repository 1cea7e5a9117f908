#pragma once
#include "platform/graphics/ShapeMesh.h"
#include "platform/render/Gl.h"

namespace qd {

// A ShapeMesh on the GPU: positions at attribute 0, normals at attribute 1.
class GlMesh {
 public:
  explicit GlMesh(const ShapeMesh& mesh);
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void Draw() const;

 private:
  GLuint vertexArray = 0;
  GLuint buffers[2] = {0, 0};
  GLsizei indexCount = 0;
};

}  // namespace qd
