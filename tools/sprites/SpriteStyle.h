#pragma once
#include "tools/art/Canvas.h"

namespace qd::tools {

// The look every sprite shares: bright colours, a dark outline of the same hue, light from the
// top left, glossy highlights on things you press and soft shading on creatures.
class SpriteStyle {
 public:
  // The palette.
  static constexpr Rgba blue = Rgba::Hex(0x3d8bfd);
  static constexpr Rgba green = Rgba::Hex(0x34c759);
  static constexpr Rgba red = Rgba::Hex(0xff4d4f);
  static constexpr Rgba yellow = Rgba::Hex(0xffc93c);
  static constexpr Rgba orange = Rgba::Hex(0xff9f1c);
  static constexpr Rgba slate = Rgba::Hex(0x8795b5);
  static constexpr Rgba purple = Rgba::Hex(0x9b5de5);
  static constexpr Rgba gold = Rgba::Hex(0xffc23a);
  static constexpr Rgba steel = Rgba::Hex(0xb8c4d8);
  static constexpr Rgba night = Rgba::Hex(0x1d2540);
  static constexpr Rgba ink = Rgba::Hex(0x24203a);
  static constexpr Rgba skin = Rgba::Hex(0xffcf9e);

  // The outline colour for something painted in `base`.
  static Rgba OutlineOf(const Rgba& base) { return Rgba::Mix(base.Lighter(-0.6f), ink, 0.35f); }
  static void DropShadow(Canvas& canvas, const Shape& shape, float blur = 3, Vec2 offset = {0, 3}, float alpha = 0.3f);
  // A pressable thing: outline, top-lit gradient between y = `top` and `bottom` (pixels), a gloss
  // band on the upper half and a rim of light along the top edge.
  static void Glossy(Canvas& canvas, const Shape& body, const Rgba& base, float top, float bottom, float outline = 3);
  // A rounded solid: outline, shading from a light at `light` (a point) over `size` pixels, a
  // bounce light along the bottom edge and a small specular spot.
  static void Rounded(Canvas& canvas, const Shape& body, const Rgba& base, Vec2 light, float size, float outline = 3,
                      bool spot = true);
  // Eyes looking a little to the side, with a catch light: white, iris, pupil.
  static void Eye(Canvas& canvas, Vec2 centre, float radius, const Rgba& iris, Vec2 look = {0.15f, 0.1f});
};

}  // namespace qd::tools
