/*
 * Shading recipes that lay several translucent fills and rim lights over one shape, from back to
 * front, so a later call covers an earlier one. They keep no state: the order of calls on the
 * canvas is all that links them, and a shadow has to be drawn before the body that casts it.
 */
#include "tools/sprites/SpriteStyle.h"

namespace qd::tools {

void SpriteStyle::DropShadow(Canvas& canvas, const Shape& shape, float blur, Vec2 offset, float alpha) {
  canvas.SoftShadow(shape, ink.WithAlpha(alpha), blur, offset);
}

void SpriteStyle::Glossy(Canvas& canvas, const Shape& body, const Rgba& base, float top, float bottom, float outline) {
  const float height = bottom - top;
  if (outline > 0) canvas.Fill(body.Grown(outline), OutlineOf(base));
  canvas.Fill(body,
              Paint::Linear({0, top}, {0, bottom}, {{0, base.Lighter(0.3f)}, {0.5f, base}, {1, base.Lighter(-0.22f)}}));
  // Darker along the bottom inside edge, as if the face curves away.
  canvas.RimLight(body, base.Lighter(-0.35f).WithAlpha(0.6f), height * 0.18f, {0, 1});
  // The gloss is inset by 8% of the height and cut just above the middle: a face from 4 to 60 is
  // inset 4.48 pixels and cut at y = 30.88.
  const Shape gloss =
      body.Grown(-height * 0.08f).Intersect(Shape::HalfPlane({0, top + height * 0.48f}, {1, top + height * 0.48f}));
  canvas.Fill(gloss, Paint::Linear({0, top}, {0, top + height * 0.48f}, Rgba::White(0.5f), Rgba::White(0.08f)));
  canvas.RimLight(body, Rgba::White(0.75f), 2.5f, {0, -1});
}

void SpriteStyle::Rounded(Canvas& canvas, const Shape& body, const Rgba& base, Vec2 light, float size, float outline,
                          bool spot) {
  if (outline > 0) canvas.Fill(body.Grown(outline), OutlineOf(base));
  canvas.Fill(body, Paint::Radial(light, size, {{0, base.Lighter(0.35f)}, {0.45f, base}, {1, base.Lighter(-0.3f)}}));
  canvas.RimLight(body, Rgba::Mix(base, Rgba::White(), 0.5f).WithAlpha(0.55f), size * 0.08f, {0.3f, 1});
  canvas.RimLight(body, Rgba::White(0.5f), 2.0f, {-0.5f, -1});
  if (spot) {
    const Vec2 at = light + Vec2{-size * 0.08f, -size * 0.08f};
    canvas.Fill(Shape::Ellipse(at, size * 0.1f, size * 0.065f).Rotated(-0.6f, at).Intersect(body.Grown(-2)),
                Rgba::White(0.75f));
  }
}

void SpriteStyle::Eye(Canvas& canvas, Vec2 centre, float radius, const Rgba& iris, Vec2 look) {
  canvas.Fill(Shape::Disc(centre, radius + 2), ink);
  canvas.Fill(Shape::Disc(centre, radius),
              Paint::Linear(centre - Vec2{0, radius}, centre + Vec2{0, radius}, Rgba::White(), Rgba::Hex(0xdfe6f5)));
  // The shift is in radii: radius 10 and the default look move the iris 1.5 pixels right and 1
  // down. The iris is clipped to the white but the pupil is not, so a look longer than 0.68 lets
  // the pupil cross the rim.
  const Vec2 irisAt = centre + look * radius;
  canvas.Fill(Shape::Disc(irisAt, radius * 0.62f).Intersect(Shape::Disc(centre, radius)),
              Paint::Radial(irisAt, radius * 0.62f, iris.Lighter(0.3f), iris.Lighter(-0.3f)));
  canvas.Fill(Shape::Disc(irisAt, radius * 0.32f), ink);
  canvas.Fill(Shape::Disc(irisAt + Vec2{-radius * 0.22f, -radius * 0.25f}, radius * 0.18f), Rgba::White(0.95f));
}

}  // namespace qd::tools
