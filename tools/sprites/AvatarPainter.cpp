/*
 * Paints seven portraits by stacking flat and shaded shapes, so the order of the calls is the
 * depth order and a later fill hides what lies under it. Each painter builds its silhouettes
 * first, has SpriteStyle or Canvas fill them, then adds the face on top; nothing is kept between
 * calls except what is on the canvas. Coordinates are pixels with y growing downwards, and paired
 * parts are mostly built on the left and mirrored about x = 64, the middle of the 128-pixel
 * picture. The small helpers hold the features that several faces share.
 */
#include "tools/sprites/AvatarPainter.h"

#include <cmath>
#include <vector>

#include "tools/sprites/SpriteStyle.h"

namespace qd::tools {

namespace {

constexpr float pi = 3.14159265358979f;

// The width is the ellipse's horizontal radius, so 50 for the golem spans x 14 to 114. Painters
// call this before anything else, because a later call would darken the figure itself.
void GroundShadow(Canvas& canvas, float width = 38) {
  canvas.SoftShadow(Shape::Ellipse({64, 116}, width, 7), SpriteStyle::ink.WithAlpha(0.3f), 4);
}

// With y pointing down, angles from 0 to pi run along the lower half of a circle, and trimming
// 0.35 from both ends leaves an open curve. For the slime, centre (65, 88) and radius 9 put the
// corners near y 91 and the lowest point at y 97.
void Smile(Canvas& canvas, Vec2 centre, float radius, float width = 3.5f) {
  canvas.Fill(Shape::Arc(centre, radius, width, 0.35f, pi - 0.35f), SpriteStyle::ink);
}

// The colour is only 0.4 opaque, so the skin below tints it and the skin has to be painted first.
// A radius of 7 gives a cheek 14 wide and 8.4 high.
void Blush(Canvas& canvas, Vec2 at, float radius) {
  canvas.Fill(Shape::Ellipse(at, radius, radius * 0.6f), Rgba::Hex(0xff6f91, 0.4f));
}

// A glow: a soft halo and a bright core.
void Glow(Canvas& canvas, Vec2 at, float radius, const Rgba& colour) {
  // The halo goes down first so that the core stays crisp over it. Both sizes follow the radius: 6
  // gives a softness of 5.4 and a core of radius 4.5.
  canvas.SoftShadow(Shape::Disc(at, radius), colour.WithAlpha(0.6f), radius * 0.9f);
  canvas.Fill(Shape::Disc(at, radius * 0.75f), Paint::Radial(at, radius * 0.75f, Rgba::White(), colour.Lighter(0.3f)));
}

}  // namespace

// Works from the scarf through ears and face to the hair, then draws the features over the
// finished head. Moving a layer in this order changes what overlaps what.
void AvatarPainter::Hero(Canvas& canvas) {
  GroundShadow(canvas, 34);
  const Rgba hair = Rgba::Hex(0x8a4b2a);
  const Rgba scarf = SpriteStyle::red;
  // Scarf under the chin.
  const Shape scarfShape =
      Shape::RoundRect({34, 100}, {60, 18}, 9).Union(Shape::Polygon({{74, 108}, {92, 108}, {98, 124}, {80, 122}}));
  // The scarf starts at y 100 while the face reaches down to y 108, so the face painted later
  // covers its upper edge and the chin seems to rest in it.
  SpriteStyle::Rounded(canvas, scarfShape, scarf, {50, 100}, 50, 3, false);
  // The left ear spans x 17 to 35 and the face begins at x 26, so the inner half of each ear
  // disappears behind the face.
  const Shape ears = Shape::Ellipse({26, 70}, 9, 11).MirroredUnion(64);
  SpriteStyle::Rounded(canvas, ears, SpriteStyle::skin, {30, 64}, 24, 3, false);
  const Shape face = Shape::Ellipse({64, 68}, 38, 40);
  SpriteStyle::Rounded(canvas, face, SpriteStyle::skin, {50, 54}, 70, 3, false);
  // Hair: a cap with tufts falling over the forehead and a cowlick on top.
  const Shape hairShape = Shape::Disc({64, 48}, 38)
                              .Intersect(Shape::HalfPlane({0, 50}, {1, 50}))
                              .SmoothUnion(Shape::Disc({38, 38}, 16), 6)
                              .SmoothUnion(Shape::Disc({90, 38}, 16), 6)
                              .SmoothUnion(Shape::Disc({64, 28}, 19), 6)
                              .Union(Shape::Polygon({{30, 44}, {50, 44}, {36, 62}}))
                              .Union(Shape::Polygon({{44, 42}, {68, 42}, {54, 60}}))
                              .Union(Shape::Polygon({{60, 42}, {84, 42}, {74, 57}}))
                              .Union(Shape::Polygon({{80, 42}, {98, 44}, {94, 58}}))
                              .Union(Shape::Polygon({{58, 14}, {74, 4}, {72, 18}}))
                              .Union(Shape::Ellipse({28, 56}, 6, 13));
  // The half-plane cuts the big disc at y 50, and the tufts reach past that cut, the longest to y
  // 62. The round lumps use a smooth union to melt into the cap; the tufts use a plain union so
  // their points stay sharp.
  SpriteStyle::Rounded(canvas, hairShape, hair, {52, 24}, 60, 3);
  // An arc only 0.1 wide serves as a line, and the stroke gives it its visible thickness. Angles
  // 3.6 to 4.6 lie on the upper left of the circle, roughly from (47, 30) to (58, 22).
  canvas.Stroke(Shape::Arc({60, 36}, 14, 0.1f, 3.6f, 4.6f), 2.5f, hair.Lighter(0.35f));
  // Brows, eyes, nose, mouth, cheeks.
  canvas.Fill(Shape::Segment({42, 58}, {54, 56}, 4).Union(Shape::Segment({74, 56}, {86, 58}, 4)), hair.Lighter(-0.3f));
  SpriteStyle::Eye(canvas, {49, 71}, 8.5f, Rgba::Hex(0x3d8bfd));
  SpriteStyle::Eye(canvas, {79, 71}, 8.5f, Rgba::Hex(0x3d8bfd));
  canvas.Fill(Shape::Arc({64, 80}, 4, 2.5f, 0.3f, pi - 0.3f), SpriteStyle::skin.Lighter(-0.35f));
  // The direction of the half-plane's line picks the side that is kept: right to left, as here,
  // keeps what is below y 89, while left to right, as in the hair, keeps what is above. The result
  // is a half-disc from y 89 to 98.
  const Shape mouth = Shape::Disc({64, 88}, 10).Intersect(Shape::HalfPlane({100, 89}, {0, 89}));
  canvas.Fill(mouth.Grown(1.5f), SpriteStyle::ink);
  canvas.Fill(mouth.Grown(-1), Rgba::Hex(0xc2413f));
  canvas.Fill(Shape::RoundRect({56, 88}, {16, 4}, 2).Intersect(mouth), Rgba::White());
  Blush(canvas, {38, 84}, 7);
  Blush(canvas, {90, 84}, 7);
}

void AvatarPainter::Slime(Canvas& canvas) {
  GroundShadow(canvas, 44);
  const Rgba base = Rgba::Hex(0x5fd35a);
  // A wide base, a dome and a small tip are blended with generous smoothing so that no seams show.
  // The ellipse would reach y 116; the cut at y 114 gives it a flat foot to sit on.
  const Shape body = Shape::Ellipse({64, 88}, 50, 28)
                         .SmoothUnion(Shape::Disc({64, 66}, 34), 14)
                         .SmoothUnion(Shape::Disc({66, 30}, 6), 18)
                         .Intersect(Shape::HalfPlane({0, 114}, {128, 114}));
  SpriteStyle::Rounded(canvas, body, base, {46, 50}, 96, 3.5f);
  // Bubbles inside the jelly.
  canvas.Fill(Shape::Disc({92, 98}, 4).Union(Shape::Disc({100, 88}, 2.5f)).Union(Shape::Disc({28, 96}, 3)),
              Rgba::White(0.35f));
  SpriteStyle::Eye(canvas, {48, 74}, 11, Rgba::Hex(0x2a5a2a));
  SpriteStyle::Eye(canvas, {82, 74}, 11, Rgba::Hex(0x2a5a2a));
  // The whole face is centred on x 65, not 64: the eyes at 48 and 82 and the cheeks at 34 and 96
  // all average to it. Shift them together.
  Smile(canvas, {65, 88}, 9);
  Blush(canvas, {34, 90}, 7);
  Blush(canvas, {96, 90}, 7);
}

void AvatarPainter::Bat(Canvas& canvas) {
  GroundShadow(canvas, 26);
  const Rgba fur = Rgba::Hex(0x7a55b8);
  const Rgba membrane = Rgba::Hex(0x54398c);
  // Only the left wing is described. The two subtracted discs bite curves out of its lower edge,
  // and mirroring afterwards gives both wings the same bites.
  const Shape wing =
      Shape::Polygon(
          {{50, 58}, {36, 34}, {22, 30}, {2, 46}, {8, 60}, {10, 82}, {22, 74}, {28, 90}, {38, 80}, {46, 90}, {52, 76}})
          .Subtract(Shape::Disc({16, 88}, 9))
          .Subtract(Shape::Disc({33, 93}, 7));
  const Shape wings = wing.MirroredUnion(64);
  // The wings go down before the body, which spans x 38 to 90 and hides their inner edges at x 46
  // to 52.
  SpriteStyle::Rounded(canvas, wings, membrane, {30, 40}, 80, 3, false);
  // Finger bones through the membrane.
  for (const Vec2 tip : {Vec2{10, 62}, Vec2{22, 74}, Vec2{38, 80}}) {
    // The bones fan out from one joint at (36, 36), just inside the wing's upper corner. Mirroring
    // the segment before the stroke draws both sides in one call.
    canvas.Stroke(Shape::Segment({36, 36}, tip, 0.1f).MirroredUnion(64), 2.5f, membrane.Lighter(0.3f));
  }
  const Shape ears = Shape::Polygon({{40, 52}, {38, 20}, {58, 42}}).MirroredUnion(64);
  // The ears are merged into the body before it is painted, so a single outline runs round both
  // and no line crosses the base of an ear.
  const Shape body = Shape::Ellipse({64, 70}, 26, 30).SmoothUnion(ears, 6);
  SpriteStyle::Rounded(canvas, body, fur, {52, 52}, 60, 3);
  canvas.Fill(Shape::Polygon({{43, 44}, {42, 30}, {52, 42}}).MirroredUnion(64), Rgba::Hex(0xff8fb5));
  canvas.Fill(Shape::Ellipse({64, 84}, 14, 12), fur.Lighter(0.3f));
  SpriteStyle::Eye(canvas, {53, 64}, 8, Rgba::Hex(0xffb020), {0.1f, 0.15f});
  SpriteStyle::Eye(canvas, {75, 64}, 8, Rgba::Hex(0xffb020), {0.1f, 0.15f});
  canvas.Fill(Shape::Arc({64, 76}, 7, 3, 0.4f, pi - 0.4f), SpriteStyle::ink);
  // The fangs start at y 81, above the mouth's lowest point at y 83, and are painted after it, so
  // they appear to hang from the lip.
  canvas.Fill(Shape::Polygon({{57, 81}, {61, 81}, {59, 88}}).MirroredUnion(64).Grown(0.5f), Rgba::White());
}

void AvatarPainter::Spider(Canvas& canvas) {
  GroundShadow(canvas, 48);
  const Rgba base = Rgba::Hex(0x4b3b6e);
  // Four legs a side, bent at the knee, behind the body.
  const auto leg = [](float f) {
    return Shape::Polyline({{54, 66 + f * 6}, {26 - f * 2, 34 + f * 16}, {8 + f * 2, 70 + f * 14}}, 7);
  };
  // All eight legs become one shape before the outline is filled, so legs that touch share an
  // outline instead of drawing edges across each other.
  const Shape legs = leg(0).Union(leg(1)).Union(leg(2)).Union(leg(3)).MirroredUnion(64);
  canvas.Fill(legs.Grown(3), SpriteStyle::OutlineOf(base));
  canvas.Fill(legs, Paint::Linear({0, 30}, {0, 120}, base.Lighter(0.2f), base.Lighter(-0.2f)));
  const Shape abdomen = Shape::Ellipse({64, 50}, 34, 30);
  SpriteStyle::Rounded(canvas, abdomen, base, {52, 32}, 70, 3);
  // The mark ends at y 52 and the head begins at y 60, so the head painted next does not cover it.
  canvas.Fill(Shape::Polygon({{64, 28}, {74, 40}, {64, 52}, {54, 40}}), SpriteStyle::red.WithAlpha(0.9f));
  const Shape head = Shape::Disc({64, 84}, 24);
  SpriteStyle::Rounded(canvas, head, base.Lighter(0.1f), {54, 72}, 50, 3);
  // Fangs.
  const Shape fang = Shape::Polygon({{54, 100}, {62, 100}, {58, 112}});
  // The head ends at y 108 and the fangs at y 112, so the tips show below it. The larger dark copy
  // must come first to remain as their border.
  canvas.Fill(fang.MirroredUnion(64).Grown(2), SpriteStyle::ink);
  canvas.Fill(fang.MirroredUnion(64), Rgba::Hex(0xf4ecff));
  SpriteStyle::Eye(canvas, {54, 84}, 8, SpriteStyle::red, {0, 0.2f});
  SpriteStyle::Eye(canvas, {74, 84}, 8, SpriteStyle::red, {0, 0.2f});
  for (const Vec2 at : {Vec2{46, 70}, Vec2{58, 67}, Vec2{70, 67}, Vec2{82, 70}}) {
    canvas.Fill(Shape::Disc(at, 3.5f), SpriteStyle::ink);
    canvas.Fill(Shape::Disc(at, 2.2f), Rgba::Hex(0xff6b6b));
  }
}

void AvatarPainter::Golem(Canvas& canvas) {
  GroundShadow(canvas, 50);
  const Rgba stone = Rgba::Hex(0x9d948a);
  const Rgba moss = Rgba::Hex(0x6cc04a);
  // The tint goes to Lighter, where a negative value darkens, so neighbouring blocks of the same
  // stone can be told apart.
  struct Stone {
    Shape shape;
    float tint;
  };
  const std::vector<Stone> stones = {
      {Shape::RoundRect({6, 62}, {34, 42}, 12).Rotated(-0.2f, {23, 83}), -0.08f},
      {Shape::RoundRect({88, 62}, {34, 42}, 12).Rotated(0.2f, {105, 83}), -0.12f},
      {Shape::RoundRect({30, 76}, {68, 38}, 14), -0.02f},
      {Shape::RoundRect({26, 18}, {76, 62}, 20).Rotated(0.05f, {64, 49}), 0.06f},
  };
  for (const Stone& s : stones) {
    const Rgba tone = stone.Lighter(s.tint);
    SpriteStyle::Rounded(canvas, s.shape, tone, {44, 24}, 110, 3, false);
  }
  // This relies on the head being the last entry in the list. Putting another stone after it would
  // clip the moss to the wrong block, and the head would no longer lie over the torso.
  const Shape head = stones.back().shape;
  // Moss on the crown, cracks, a brow ridge.
  canvas.Fill(head.Intersect(Shape::Ellipse({52, 16}, 30, 12)), moss);
  // Both moss layers are clipped to the head, because their ellipses rise above its top edge and
  // would otherwise float over it.
  canvas.Fill(head.Intersect(Shape::Ellipse({52, 16}, 30, 12)).Intersect(Shape::Ellipse({48, 10}, 24, 8)),
              moss.Lighter(0.3f));
  canvas.Stroke(Shape::Polyline({{88, 28}, {80, 38}, {86, 46}}, 0.1f), 2.5f, stone.Lighter(-0.45f));
  canvas.Stroke(Shape::Polyline({{20, 70}, {26, 80}, {22, 88}}, 0.1f), 2.5f, stone.Lighter(-0.45f));
  canvas.Fill(Shape::RoundRect({36, 40}, {56, 8}, 4), stone.Lighter(-0.35f));
  // Dark sockets of radius 9 go under glows of radius 6, so a dark ring remains to set off the
  // light.
  canvas.Fill(Shape::Disc({50, 54}, 9).Union(Shape::Disc({78, 54}, 9)), SpriteStyle::ink);
  Glow(canvas, {50, 54}, 6, Rgba::Hex(0x4be3ff));
  Glow(canvas, {78, 54}, 6, Rgba::Hex(0x4be3ff));
  canvas.Fill(Shape::RoundRect({50, 66}, {28, 6}, 3), SpriteStyle::ink.WithAlpha(0.8f));
}

void AvatarPainter::Wraith(Canvas& canvas) {
  const Rgba cloak = Rgba::Hex(0xa9c4ff);
  // A hooded shape whose skirt frays into wisps.
  std::vector<Vec2> outline = {{22, 60}, {28, 36}, {46, 16}, {64, 10}, {82, 16}, {100, 36}, {106, 60}, {110, 92}};
  // Walks the hem from right to left, x 110 down to 18 in steps of 11.5. Even points are tips,
  // alternating between y 120 and 114, and odd points are notches at y 98; the polygon then closes
  // back to the left shoulder.
  for (int i = 0; i <= 8; ++i) {
    const float x = 110 - static_cast<float>(i) * 11.5f;
    const float y = i % 2 == 0 ? 120 - static_cast<float>(i % 4) * 3 : 98;
    outline.push_back({x, y});
  }
  const Shape body = Shape::Polygon(outline).Grown(-2).Grown(2).SmoothUnion(Shape::Disc({64, 50}, 40), 10);
  canvas.SoftShadow(body, Rgba::Hex(0x7aa2ff, 0.35f), 6);
  // The outline fades out downwards like the cloak; a solid one would leave a hard edge round the
  // vanishing skirt. This figure has no ground shadow either.
  canvas.Fill(body.Grown(3), Paint::Linear({0, 20}, {0, 124}, SpriteStyle::OutlineOf(cloak),
                                           SpriteStyle::OutlineOf(cloak).WithAlpha(0)));
  // Stops are fractions of the way from y 10 to y 124, so 0.45 falls near y 61. The cloak is
  // nearly solid down to there, then thins to nothing at the hem.
  canvas.Fill(body,
              Paint::Linear({0, 10}, {0, 124},
                            {{0, Rgba::White(0.98f)}, {0.45f, cloak.WithAlpha(0.95f)}, {1, cloak.WithAlpha(0.0f)}}));
  canvas.RimLight(body, Rgba::White(0.6f), 3, {-0.4f, -1});
  // The dark hood opening and glowing eyes.
  const Shape hood = Shape::Ellipse({64, 56}, 26, 30);
  canvas.Fill(hood.Grown(3), cloak.Lighter(-0.25f));
  canvas.Fill(hood, Paint::Radial({64, 50}, 32, Rgba::Hex(0x2a2350), Rgba::Hex(0x120e28)));
  Glow(canvas, {53, 54}, 6, Rgba::Hex(0x7dffcf));
  Glow(canvas, {75, 54}, 6, Rgba::Hex(0x7dffcf));
  canvas.Fill(Shape::Ellipse({64, 72}, 7, 5), Rgba::Hex(0x7dffcf, 0.5f));
  // Wispy arms.
  canvas.Fill(Shape::Ellipse({22, 80}, 10, 6).Rotated(0.6f, {22, 80}).MirroredUnion(64), cloak.WithAlpha(0.7f));
}

void AvatarPainter::Knight(Canvas& canvas) {
  GroundShadow(canvas, 42);
  const Rgba steel = SpriteStyle::steel;
  const Rgba plumeColour = SpriteStyle::red;
  // The plume sweeps from the crest back over the right.
  const Vec2 curl{88, 48};
  const Shape plume = Shape::Arc(curl, 34, 18, -2.45f, -0.45f).SmoothUnion(Shape::Disc({64, 22}, 10), 6);
  // The plume is painted before the helmet, so its root is hidden behind the crest.
  SpriteStyle::Rounded(canvas, plume, plumeColour, {72, 10}, 50, 3, false);
  // The plume's band is 18 wide around radius 34, so it covers radii 25 to 43. These three feather
  // lines share its centre and stay inside it, and their shorter sweep stops before either end.
  for (const float radius : {29.0f, 35.0f, 41.0f})
    canvas.Stroke(Shape::Arc(curl, radius, 0.1f, -2.0f, -0.7f), 2, plumeColour.Lighter(-0.3f));
  const Shape helmet = Shape::Disc({64, 60}, 42).Union(Shape::RoundRect({22, 56}, {84, 56}, 16));
  SpriteStyle::Rounded(canvas, helmet, steel, {46, 40}, 100, 3.5f);
  // The ridge down the middle.
  canvas.Fill(Shape::RoundRect({60, 18}, {8, 46}, 4), steel.Lighter(0.45f));
  // Visor slit with breathing holes.
  canvas.Fill(Shape::RoundRect({30, 64}, {68, 12}, 6).Subtract(Shape::RoundRect({60, 60}, {8, 20}, 0)),
              SpriteStyle::ink);
  for (int i = 0; i < 3; ++i) {
    const float y = 86 + static_cast<float>(i) * 8;
    canvas.Fill(Shape::RoundRect({40, y}, {12, 4}, 2).MirroredUnion(64), steel.Lighter(-0.5f));
  }
  // A gold band at the bottom and rivets.
  canvas.Fill(helmet.Intersect(Shape::HalfPlane({128, 102}, {0, 102})), SpriteStyle::gold);
  // The same cut as the gold fill, so the light line follows the band's own top edge rather than
  // the helmet's.
  canvas.RimLight(helmet.Intersect(Shape::HalfPlane({128, 102}, {0, 102})), Rgba::Hex(0xfff1a8), 2, {0, -1});
  // The lower two rivets sit on the gold band, so this loop has to follow it. The white dot is
  // shifted 0.8 up and left to look like a reflection.
  for (const Vec2 at : {Vec2{30, 58}, Vec2{98, 58}, Vec2{30, 106}, Vec2{98, 106}}) {
    canvas.Fill(Shape::Disc(at, 3.5f), steel.Lighter(-0.4f));
    canvas.Fill(Shape::Disc(at - Vec2{0.8f, 0.8f}, 2), Rgba::White(0.9f));
  }
  canvas.Fill(Shape::Ellipse({40, 78}, 4, 2).Union(Shape::Ellipse({88, 78}, 4, 2)), Rgba::Hex(0xffe066, 0.9f));
}

}  // namespace qd::tools
