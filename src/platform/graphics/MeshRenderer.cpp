/*
 * Registers the fields that describe a shape under the names used for them as data; no drawing
 * happens here.
 */
#include "platform/graphics/MeshRenderer.h"

#include "platform/data/TypeBuilder.h"

namespace qd {

void MeshRenderer::Register() {
  TypeBuilder<MeshRenderer>("MeshRenderer")
      .Field("shape", &MeshRenderer::shape)
      .Field("center", &MeshRenderer::center)
      .Field("size", &MeshRenderer::size)
      .Field("color", &MeshRenderer::color)
      .Field("texture", &MeshRenderer::texture)
      .Field("tileSize", &MeshRenderer::tileSize);
}

}  // namespace qd
