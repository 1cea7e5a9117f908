/*
 * Pairs each of the component's fields with a string name through TypeBuilder; the names are
 * separate literals, so renaming a member leaves them unchanged.
 */
#include "platform/graphics/SpriteRenderer.h"

#include "platform/data/TypeBuilder.h"

namespace qd {

void SpriteRenderer::Register() {
  TypeBuilder<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("size", &SpriteRenderer::size)
      .Field("pivot", &SpriteRenderer::pivot)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("facing", &SpriteRenderer::facing);
}

}  // namespace qd
