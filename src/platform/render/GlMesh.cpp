/*
 * Copies a shape's vertices and 32-bit indices into GPU buffers once, then draws them as indexed
 * triangles. The constructor records the buffers and attribute layout in a vertex array, so
 * drawing needs only that one binding. The caller sets the program and its uniforms first, and the
 * OpenGL context must be current from construction through destruction.
 */
#include "platform/render/GlMesh.h"

#include <cstddef>

namespace qd {

GlMesh::GlMesh(const ShapeMesh& mesh) : indexCount(static_cast<GLsizei>(mesh.indices.size())) {
  static_assert(sizeof(ShapeMesh::Vertex) == 6 * sizeof(float), "vertices are six packed floats");
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(2, buffers);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(ShapeMesh::Vertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  // The vertex array stores this binding, so it must be bound here; the null pointer in Draw then
  // means offset 0 in this buffer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(ShapeMesh::Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(ShapeMesh::Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(ShapeMesh::Vertex, normal)));
  glBindVertexArray(0);
}

GlMesh::~GlMesh() {
  glDeleteBuffers(2, buffers);
  glDeleteVertexArrays(1, &vertexArray);
}

void GlMesh::Draw() const {
  if (indexCount == 0) return;
  glBindVertexArray(vertexArray);
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace qd
