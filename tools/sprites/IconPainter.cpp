/*
 * Paints the 64x64 icons, each in the order shadow, outline, body, detail, since later fills cover
 * earlier ones. Icons made of one piece go through WhiteSymbol or Object, which give them a common
 * finish; icons made of several materials repeat those steps by hand so that one outline can
 * surround all the parts. Outlines add 2.5 pixels around a shape, so silhouettes must keep at
 * least that distance from the canvas edge. The painters hold no state and can be called in any
 * order, each on its own canvas.
 */
#include "tools/sprites/IconPainter.h"

#include <cmath>
#include <vector>

#include "tools/sprites/SpriteStyle.h"

namespace qd::tools {

namespace {

constexpr float pi = 3.14159265358979f;
const Rgba white = Rgba::Hex(0xffffff);
// A fixed colour for the white icons; coloured ones that draw their own outline derive it from
// their base colour with OutlineOf.
const Rgba whiteOutline = Rgba::Hex(0x3a3f5c);

// A white symbol: soft shadow, dark outline, white with a grey bottom.
void WhiteSymbol(Canvas& canvas, const Shape& symbol, float top, float bottom) {
  // The shadow is cast by the enlarged shape, so it matches the outlined silhouette and not just
  // the white part.
  SpriteStyle::DropShadow(canvas, symbol.Grown(2.5f), 2, {0, 2}, 0.3f);
  canvas.Fill(symbol.Grown(2.5f), whiteOutline);
  // The fill stays pure white for the first 55 percent between top and bottom, then turns grey.
  // For the cog, 4 to 60 puts the turn near y 35, so top and bottom should match the symbol's real
  // extent.
  canvas.Fill(symbol, Paint::Linear({0, top}, {0, bottom}, {{0, white}, {0.55f, white}, {1, Rgba::Hex(0xc8cfe0)}}));
  canvas.RimLight(symbol, Rgba::Hex(0xaab4cc), 2.5f, {0, 1});
}

// A coloured object: soft shadow then the glossy finish.
void Object(Canvas& canvas, const Shape& body, const Rgba& base, float top, float bottom) {
  // The 2.5 here equals the margin passed to Glossy below; change both together or the shadow will
  // no longer fit the object.
  SpriteStyle::DropShadow(canvas, body.Grown(2.5f), 2, {0, 2}, 0.3f);
  SpriteStyle::Glossy(canvas, body, base, top, bottom, 2.5f);
}

}  // namespace

// The edge is the same ellipse as the face moved 3 pixels down, and the strip of it left showing
// gives the coin its thickness.
void IconPainter::Coin(Canvas& canvas) {
  const Shape edge = Shape::Ellipse({32, 35}, 25, 24);
  const Shape face = Shape::Ellipse({32, 32}, 25, 24);
  SpriteStyle::DropShadow(canvas, edge.Grown(2.5f), 2, {0, 2}, 0.3f);
  // The outline is made from both ellipses at once, so it runs round the whole coin without a line
  // between face and edge.
  canvas.Fill(edge.Grown(2.5f).Union(face.Grown(2.5f)), SpriteStyle::OutlineOf(SpriteStyle::gold));
  canvas.Fill(edge, Rgba::Hex(0xd98a10));
  // The last argument is 0, where Object passes 2.5, because the shared outline is already in
  // place.
  SpriteStyle::Glossy(canvas, face, SpriteStyle::gold, 8, 56, 0);
  canvas.Stroke(Shape::Ellipse({32, 32}, 18, 17), 2.5f, Rgba::Hex(0xd98a10, 0.8f));
  const Shape star = Shape::Star({32, 33}, 11, 5, 5);
  canvas.Fill(star.Moved({0, 1}), Rgba::Hex(0xc07a0a));
  canvas.Fill(star, Rgba::Hex(0xfff1a8));
}

void IconPainter::Heart(Canvas& canvas) {
  // The two lobes sit 11 to either side of x 32, and the triangle brings them to a point at the
  // bottom. The smooth union softens the joins between lobes and triangle.
  const Shape heart = Shape::Disc({21, 24}, 13)
                          .Union(Shape::Disc({43, 24}, 13))
                          .SmoothUnion(Shape::Polygon({{10, 30}, {54, 30}, {32, 56}}).Grown(1), 4);
  Object(canvas, heart, SpriteStyle::red, 10, 56);
  canvas.Fill(Shape::Ellipse({19, 20}, 5, 3.5f).Rotated(-0.7f, {19, 20}), Rgba::White(0.85f));
}

void IconPainter::Settings(Canvas& canvas) {
  Shape cog = Shape::Disc({32, 32}, 19);
  // Eight copies of the top tooth are turned in steps of 45 degrees about the centre. The tooth
  // reaches down to y 18 and the disc starts at y 13, so they overlap by 5 and leave no gap.
  for (int i = 0; i < 8; ++i) {
    const float angle = static_cast<float>(i) * pi / 4;
    cog = cog.Union(Shape::RoundRect({27, 4}, {10, 14}, 3).Rotated(angle, {32, 32}));
  }
  // The hole is cut from the shape itself, so the background shows through. The outline grows
  // inwards as well, which narrows the opening from radius 8 to 5.5.
  cog = cog.Subtract(Shape::Disc({32, 32}, 8));
  WhiteSymbol(canvas, cog, 4, 60);
  canvas.Stroke(Shape::Disc({32, 32}, 13), 1.5f, Rgba::Hex(0xc8cfe0));
}

void IconPainter::Close(Canvas& canvas) {
  const Shape disc = Shape::Disc({32, 32}, 26);
  Object(canvas, disc, SpriteStyle::red, 6, 58);
  const Shape cross = Shape::Segment({22, 22}, {42, 42}, 8).Union(Shape::Segment({42, 22}, {22, 42}, 8));
  // Growing by 1.5 and moving down by 1.5 cancel out at the top and add up to 3 at the bottom, so
  // the dark copy reads as a shadow below the cross. The other symbols on coloured signs use the
  // same offset.
  canvas.Fill(cross.Grown(1.5f).Moved({0, 1.5f}), SpriteStyle::OutlineOf(SpriteStyle::red).WithAlpha(0.6f));
  canvas.Fill(cross, white);
}

void IconPainter::Hand(Canvas& canvas) {
  // A hand pointing up, the index finger's tip near the top middle.
  const Shape finger = Shape::Segment({30, 9}, {30, 34}, 11);
  const Shape fist = Shape::RoundRect({18, 28}, {32, 28}, 10);
  const Shape knuckles = Shape::Segment({38, 32}, {46, 32}, 9)
                             .Union(Shape::Segment({40, 40}, {47, 40}, 9))
                             .Union(Shape::Segment({40, 48}, {45, 48}, 8));
  const Shape thumb = Shape::Segment({18, 40}, {12, 30}, 9);
  const Shape cuff = Shape::RoundRect({20, 54}, {28, 9}, 3);
  const Shape hand = finger.Union(fist).Union(knuckles).Union(thumb);
  SpriteStyle::DropShadow(canvas, hand.Union(cuff).Grown(2.5f), 2, {0, 2}, 0.35f);
  canvas.Fill(hand.Union(cuff).Grown(2.5f), SpriteStyle::OutlineOf(SpriteStyle::skin));
  // The cuff comes before the hand because the fist reaches y 56 and the cuff starts at y 54, so
  // the fist overlaps it.
  canvas.Fill(cuff, SpriteStyle::blue);
  // The outline width is 0, since hand and cuff already share one outline.
  SpriteStyle::Rounded(canvas, hand, SpriteStyle::skin, {24, 22}, 46, 0, false);
  // Creases between the folded fingers and a nail.
  canvas.Stroke(Shape::Segment({37, 36}, {46, 36}, 0.1f).Union(Shape::Segment({38, 44}, {46, 44}, 0.1f)), 1.5f,
                SpriteStyle::skin.Lighter(-0.4f));
  canvas.Fill(Shape::RoundRect({27, 8}, {6, 6}, 3), Rgba::Hex(0xffe8d6));
}

void IconPainter::Star(Canvas& canvas) {
  const Shape star = Shape::Star({32, 34}, 23, 10, 5).Grown(2);
  Object(canvas, star, SpriteStyle::yellow, 8, 58);
  canvas.Fill(Shape::Ellipse({26, 24}, 4, 2.5f).Rotated(-0.6f, {26, 24}), Rgba::White(0.8f));
}

void IconPainter::Lock(Canvas& canvas) {
  // Angles pi to 2 pi give the upper half of the ring. The legs run down to y 32, 2 past the top
  // of the body, so the body painted later hides their ends.
  const Shape shackle = Shape::Arc({32, 26}, 12, 6, pi, 2 * pi)
                            .Union(Shape::Segment({20, 26}, {20, 32}, 6))
                            .Union(Shape::Segment({44, 26}, {44, 32}, 6));
  SpriteStyle::DropShadow(canvas, shackle.Grown(2.5f), 2, {0, 2}, 0.3f);
  canvas.Fill(shackle.Grown(2.5f), SpriteStyle::OutlineOf(SpriteStyle::steel));
  // This gradient runs sideways from x 20 to 44, making one leg bright and the other darker.
  canvas.Fill(shackle,
              Paint::Linear({20, 0}, {44, 0}, SpriteStyle::steel.Lighter(0.4f), SpriteStyle::steel.Lighter(-0.2f)));
  const Shape body = Shape::RoundRect({12, 30}, {40, 28}, 7);
  Object(canvas, body, SpriteStyle::gold, 30, 58);
  const Shape keyhole = Shape::Disc({32, 41}, 4).Union(Shape::Polygon({{30, 42}, {34, 42}, {35.5f, 51}, {28.5f, 51}}));
  canvas.Fill(keyhole, SpriteStyle::OutlineOf(SpriteStyle::gold));
}

void IconPainter::Check(Canvas& canvas) {
  const Shape tick = Shape::Polyline({{12, 33}, {26, 47}, {52, 17}}, 10);
  // These are the same two steps and numbers as in Object, so a change to the finish there has to
  // be repeated here.
  SpriteStyle::DropShadow(canvas, tick.Grown(2.5f), 2, {0, 2}, 0.3f);
  SpriteStyle::Glossy(canvas, tick, SpriteStyle::green, 12, 52, 2.5f);
}

void IconPainter::Skull(Canvas& canvas) {
  const Rgba bone = Rgba::Hex(0xf3eee0);
  const Shape skull = Shape::Ellipse({32, 28}, 22, 20).SmoothUnion(Shape::RoundRect({20, 36}, {24, 20}, 6), 5);
  SpriteStyle::DropShadow(canvas, skull.Grown(2.5f), 2, {0, 2}, 0.3f);
  SpriteStyle::Rounded(canvas, skull, bone, {24, 18}, 48, 2.5f, false);
  const Rgba hole = SpriteStyle::ink;
  canvas.Fill(Shape::Ellipse({23, 31}, 6, 7).Union(Shape::Ellipse({41, 31}, 6, 7)), hole);
  canvas.Fill(Shape::Polygon({{32, 38}, {35, 44}, {29, 44}}), hole);
  for (const float x : {27.0f, 32.0f, 37.0f}) canvas.Fill(Shape::Segment({x, 49}, {x, 55}, 2), hole.WithAlpha(0.8f));
  // Each red glint sits 2 left and 2 up from the centre of its socket, so both eyes look the same
  // way.
  canvas.Fill(Shape::Disc({21, 29}, 1.8f).Union(Shape::Disc({39, 29}, 1.8f)), SpriteStyle::red.Lighter(0.2f));
}

void IconPainter::Sword(Canvas& canvas) {
  const Vec2 pivot{32, 32};
  const float angle = pi / 4;
  // Every part is laid out upright, then turned by 45 degrees about the same pivot, which keeps
  // them lined up. The tip at (32, 4) is 28 from the pivot and ends up about 19.8 away from it
  // along both axes.
  const Shape blade = Shape::Polygon({{28, 40}, {28, 12}, {32, 4}, {36, 12}, {36, 40}}).Rotated(angle, pivot);
  const Shape guard = Shape::RoundRect({18, 40}, {28, 6}, 3).Rotated(angle, pivot);
  const Shape grip = Shape::RoundRect({29, 46}, {6, 10}, 2).Rotated(angle, pivot);
  const Shape pommel = Shape::Disc({32, 58}, 4).Rotated(angle, pivot);
  const Shape all = blade.Union(guard).Union(grip).Union(pommel);
  SpriteStyle::DropShadow(canvas, all.Grown(2.5f), 2, {0, 2}, 0.3f);
  canvas.Fill(all.Grown(2.5f), SpriteStyle::OutlineOf(SpriteStyle::steel));
  // The paint is given in canvas coordinates and does not turn with the shape, so this gradient is
  // set diagonally by hand.
  canvas.Fill(blade,
              Paint::Linear({20, 20}, {40, 40}, SpriteStyle::steel.Lighter(0.6f), SpriteStyle::steel.Lighter(-0.15f)));
  canvas.Fill(Shape::Segment({32, 10}, {32, 38}, 1.5f).Rotated(angle, pivot), Rgba::White(0.8f));
  canvas.Fill(guard.Union(pommel),
              Paint::Linear({0, 20}, {0, 56}, SpriteStyle::gold.Lighter(0.3f), SpriteStyle::gold.Lighter(-0.2f)));
  canvas.Fill(grip, Rgba::Hex(0x8a4b2a));
}

void IconPainter::Clock(Canvas& canvas) {
  const Shape rim = Shape::Disc({32, 33}, 26);
  Object(canvas, rim, SpriteStyle::blue, 7, 59);
  const Shape face = Shape::Disc({32, 33}, 20);
  canvas.Fill(face, Paint::Linear({0, 13}, {0, 53}, Rgba::White(), Rgba::Hex(0xdfe8fa)));
  // Marks are 30 degrees apart, starting at the right. Every third one is longer and thicker,
  // running from radius 13.5 to 17.5, while the rest start at 16; both kinds stay inside the face
  // of radius 20.
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * pi / 6;
    const float inner = i % 3 == 0 ? 13.5f : 16;
    const Vec2 d{std::cos(a), std::sin(a)};
    canvas.Fill(Shape::Segment(Vec2{32, 33} + d * inner, Vec2{32, 33} + d * 17.5f, i % 3 == 0 ? 2.5f : 1.5f),
                SpriteStyle::ink.WithAlpha(0.7f));
  }
  // The long hand points straight up for 14 pixels and the short one is just under 10, pointing to
  // a little before four. The red hub goes on last to cover their joint.
  canvas.Fill(Shape::Segment({32, 33}, {32, 19}, 3.5f).Union(Shape::Segment({32, 33}, {41, 37}, 3.5f)),
              SpriteStyle::ink);
  canvas.Fill(Shape::Disc({32, 33}, 3), SpriteStyle::red);
}

void IconPainter::Question(Canvas& canvas) {
  const Shape disc = Shape::Disc({32, 32}, 26);
  Object(canvas, disc, SpriteStyle::purple, 6, 58);
  // The hook sweeps from the left over the top and on past a full turn; 2.4 pi is the same
  // direction as 0.4 pi but keeps the end angle above the start. It finishes near (35, 32), where
  // the first segment takes over.
  const Shape mark = Shape::Arc({32, 23}, 9, 6.5f, pi * 0.95f, pi * 2.4f)
                         .Union(Shape::Segment({35.5f, 31}, {32, 36}, 6.5f))
                         .Union(Shape::Segment({32, 36}, {32, 38}, 6.5f));
  const Shape dot = Shape::Disc({32, 47}, 4);
  canvas.Fill(mark.Union(dot).Grown(1.5f).Moved({0, 1.5f}),
              SpriteStyle::OutlineOf(SpriteStyle::purple).WithAlpha(0.6f));
  canvas.Fill(mark.Union(dot), white);
}

void IconPainter::Sound(Canvas& canvas) {
  const Shape speaker =
      Shape::RoundRect({8, 24}, {12, 16}, 2).Union(Shape::Polygon({{16, 24}, {30, 12}, {30, 52}, {16, 40}}));
  // Both waves share a centre at the speaker's mouth and the same spread of 0.8 radians either
  // way, so they stay concentric.
  const Shape waves = Shape::Arc({30, 32}, 10, 4.5f, -0.8f, 0.8f).Union(Shape::Arc({30, 32}, 19, 4.5f, -0.8f, 0.8f));
  WhiteSymbol(canvas, speaker.Union(waves), 10, 54);
}

void IconPainter::Music(Canvas& canvas) {
  const Shape heads = Shape::Ellipse({20, 48}, 8, 6)
                          .Rotated(-0.4f, {20, 48})
                          .Union(Shape::Ellipse({44, 42}, 8, 6).Rotated(-0.4f, {44, 42}));
  // The second note is the first moved 24 right and 6 up, for heads and stems alike. Keep that
  // offset when changing one of them.
  const Shape stems = Shape::Segment({26.5f, 46}, {26.5f, 16}, 4).Union(Shape::Segment({50.5f, 40}, {50.5f, 10}, 4));
  const Shape beam = Shape::Polygon({{24.5f, 14}, {52.5f, 6}, {52.5f, 16}, {24.5f, 24}});
  WhiteSymbol(canvas, heads.Union(stems).Union(beam), 6, 56);
}

void IconPainter::Vibrate(Canvas& canvas) {
  const Shape phone = Shape::RoundRect({21, 8}, {22, 46}, 5).Subtract(Shape::RoundRect({25, 14}, {14, 30}, 2));
  const Shape button = Shape::Disc({32, 49}, 2.2f);
  // The zigzag is mirrored about x 32, the middle of these smaller icons, so x 9 on the left
  // becomes 55 on the right.
  const Shape buzz = Shape::Polyline({{14, 16}, {9, 22}, {14, 28}, {9, 34}, {14, 40}, {9, 46}}, 3.5f).MirroredUnion(32);
  WhiteSymbol(canvas, phone.Union(buzz).Subtract(button), 8, 54);
}

void IconPainter::Info(Canvas& canvas) {
  const Shape disc = Shape::Disc({32, 32}, 26);
  Object(canvas, disc, SpriteStyle::blue, 6, 58);
  const Shape letter = Shape::Disc({32, 19}, 4.5f).Union(Shape::Segment({32, 29}, {32, 46}, 8));
  canvas.Fill(letter.Grown(1.5f).Moved({0, 1.5f}), SpriteStyle::OutlineOf(SpriteStyle::blue).WithAlpha(0.6f));
  canvas.Fill(letter, white);
}

void IconPainter::Warning(Canvas& canvas) {
  const Shape sign = Shape::Polygon({{32, 10}, {55, 51}, {9, 51}}).Grown(4);
  Object(canvas, sign, SpriteStyle::yellow, 6, 56);
  const Shape mark = Shape::Segment({32, 24}, {32, 37}, 6.5f).Union(Shape::Disc({32, 45}, 3.8f));
  canvas.Fill(mark, SpriteStyle::ink);
}

void IconPainter::Error(Canvas& canvas) {
  std::vector<Vec2> corners;
  for (int i = 0; i < 8; ++i) {
    // The half step starts the corners at 22.5 degrees, which gives the sign flat sides at top and
    // bottom instead of points.
    const float a = (static_cast<float>(i) + 0.5f) * pi / 4;
    corners.push_back(Vec2{32, 32} + Vec2{std::cos(a), std::sin(a)} * 24);
  }
  const Shape octagon = Shape::Polygon(corners).Grown(2.5f);
  Object(canvas, octagon, SpriteStyle::red, 6, 58);
  const Shape mark = Shape::Segment({32, 18}, {32, 35}, 7.5f).Union(Shape::Disc({32, 45}, 4.5f));
  canvas.Fill(mark.Grown(1.5f).Moved({0, 1.5f}), SpriteStyle::OutlineOf(SpriteStyle::red).WithAlpha(0.6f));
  canvas.Fill(mark, white);
}

}  // namespace qd::tools
