/*
 * Paints the interface's sprites from back to front: shadow, outline, body, then lights and marks,
 * with the shared look taken from SpriteStyle. Nearly all coordinates are absolute pixels laid out
 * for one canvas size per sprite, so a different size would crop or misplace the drawing and not
 * scale it. Numbers are also tied to each other within a method: gradient ends repeat the top and
 * bottom of the shape they fill and have to move with it.
 */
#include "tools/sprites/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "tools/sprites/SpriteStyle.h"

namespace qd::tools {

namespace {

constexpr float pi = 3.14159265358979f;

// Overshoots the canvas by 4 pixels on each side, so the rectangle's own edge stays out of the
// picture.
Shape Everything(const Canvas& canvas) {
  return Shape::RoundRect({-4, -4}, {static_cast<float>(canvas.Width()) + 8, static_cast<float>(canvas.Height()) + 8},
                          0);
}

// A small four-pointed twinkle.
void Sparkle(Canvas& canvas, Vec2 at, float size, const Rgba& colour) {
  canvas.Fill(Shape::Star(at, size, size * 0.28f, 4), colour);
}

}  // namespace

void UiPainter::Button(Canvas& canvas, const Rgba& base) {
  const Shape face = Shape::RoundRect({5, 4}, {246, 56}, 24);
  // The same shape as the face, 6 pixels lower. Once the face is painted over it, the strip from y
  // = 60 to 66 stays visible as the button's thickness.
  const Shape lip = Shape::RoundRect({5, 10}, {246, 56}, 24);
  SpriteStyle::DropShadow(canvas, lip, 3, {0, 2}, 0.35f);
  canvas.Fill(lip.Union(face).Grown(2.5f), SpriteStyle::OutlineOf(base));
  canvas.Fill(lip, Paint::Linear({0, 56}, {0, 66}, base.Lighter(-0.3f), base.Lighter(-0.5f)));
  canvas.Fill(face.Grown(1.5f), SpriteStyle::OutlineOf(base).WithAlpha(0.7f));
  // The outline is 0 because one was already drawn around face and lip together; another here
  // would cover part of the lip. 4 and 60 are the face's top and bottom.
  SpriteStyle::Glossy(canvas, face, base, 4, 60, 0);
}

void UiPainter::DarkPanel(Canvas& canvas) {
  const Shape body = Shape::RoundRect({3, 3}, {122, 122}, 22);
  canvas.Fill(body, Paint::Linear({0, 3}, {0, 125}, SpriteStyle::night.Lighter(0.08f).WithAlpha(0.9f),
                                  SpriteStyle::night.Lighter(-0.2f).WithAlpha(0.92f)));
  // A thin border: drawn sliced, the panel keeps it this thin on every side.
  canvas.Stroke(body.Grown(-1), 2, Rgba::Hex(0x5b6ca8, 0.8f));
  canvas.RimLight(body.Grown(-3), Rgba::White(0.18f), 6, {0, -1});
}

void UiPainter::ParchmentPanel(Canvas& canvas) {
  const Shape body = Shape::RoundRect({3, 3}, {122, 122}, 20);
  const Rgba edge = Rgba::Hex(0xa8733f);
  canvas.Fill(body, edge);
  // The 4 pixels left uncovered are the frame. The inset sheet runs from y = 7 to 121, the ends of
  // its gradient.
  const Shape inner = body.Grown(-4);
  // Shading only across, so the middle stays even when the panel is stretched.
  canvas.Fill(inner, Paint::Linear({0, 7}, {0, 121},
                                   {{0, Rgba::Hex(0xfff4dc)}, {0.5f, Rgba::Hex(0xf8e6bf)}, {1, Rgba::Hex(0xecd09a)}}));
  canvas.RimLight(inner, Rgba::Hex(0xc89858, 0.6f), 8, {0, 1});
  canvas.RimLight(inner, Rgba::White(0.7f), 3, {0, -1});
  canvas.RimLight(body, Rgba::Hex(0xd8a468), 2, {0, -1});
}

void UiPainter::MessagePanel(Canvas& canvas) {
  const Shape body = Shape::RoundRect({6, 4}, {116, 116}, 20);
  SpriteStyle::DropShadow(canvas, body, 3, {0, 3}, 0.3f);
  // Drawn larger and before the white body, so only a blue frame 3 pixels wide remains of it.
  canvas.Fill(body.Grown(3), SpriteStyle::blue.Lighter(-0.1f));
  canvas.Fill(body, Paint::Linear({0, 4}, {0, 120}, Rgba::White(), Rgba::Hex(0xe9f1ff)));
  canvas.RimLight(body, Rgba::Hex(0xb9cdf0, 0.8f), 6, {0, 1});
}

void UiPainter::Banner(Canvas& canvas, BannerKind kind) {
  // The band and, a deeper shade of the same family, the tails behind it.
  Rgba base = SpriteStyle::gold, back = Rgba::Hex(0xf07f1a);
  // Victory keeps the gold and orange set above; the other two kinds replace both colours
  // together.
  if (kind == BannerKind::Defeat) base = Rgba::Hex(0x8a6cae), back = Rgba::Hex(0x5f4a8a);
  if (kind == BannerKind::LevelComplete) base = SpriteStyle::green, back = Rgba::Hex(0x1f9e6e);
  const Rgba outline = SpriteStyle::OutlineOf(base);
  // The tails behind each end, with a V notch cut in.
  const Shape leftTail = Shape::Polygon({{8, 44}, {96, 44}, {96, 110}, {8, 110}, {34, 77}});
  // Mirrored about x = 256, the middle of a 512 pixel picture: the tail from 8 to 96 gets a twin
  // from 416 to 504.
  const Shape tails = leftTail.MirroredUnion(256);
  // The folds where the band turns behind itself.
  const Shape folds = Shape::Polygon({{64, 96}, {96, 96}, {96, 110}}).MirroredUnion(256);
  // The band bows upwards a little in the middle.
  const float sag = kind == BannerKind::Defeat ? -6.0f : 6.0f;
  // Bends the rectangle by moving the point that is tested. At x = 256 the lift is the full 6, so
  // a band from y = 20 to 96 shows up from 14 to 90; at its ends, x = 64 and 448, the lift is
  // under half a pixel.
  const Shape band = Shape([sag](Vec2 p) {
    const float u = (p.x - 256) / 200;
    const float lift = sag * (1 - u * u);
    return Shape::RoundRect({64, 20}, {384, 76}, 10)(Vec2{p.x, p.y + lift});
  });
  SpriteStyle::DropShadow(canvas, tails.Union(band), 4, {0, 4}, 0.35f);
  canvas.Fill(tails.Grown(3), outline);
  canvas.Fill(tails, Paint::Linear({0, 44}, {0, 110}, back.Lighter(0.15f), back.Lighter(-0.15f)));
  // Shade where the tails go under the band.
  canvas.Fill(tails.Intersect(Shape::RoundRect({0, 0}, {512, 128}, 0)), Paint([](Vec2 p) {
                // Distance to the nearer end of the band. The shade is 0.3 right at the end, 0.15
                // at 13 pixels and gone at 26.
                const float fromBand = std::min(std::abs(p.x - 64), std::abs(p.x - 448));
                return Rgba::Black(0.3f * std::max(0.0f, 1 - fromBand / 26));
              }));
  canvas.RimLight(tails, Rgba::White(0.35f), 2, {0, -1});
  canvas.Fill(folds, back.Lighter(-0.4f));
  canvas.Fill(band.Grown(3), outline);
  SpriteStyle::Glossy(canvas, band, base, 14, 96, 0);
  // Stitching along the band's edges.
  const Shape stitches = Shape([band](Vec2 p) {
    const float along = std::abs(band(p) + 7) - 1.0f;
    // Negative for 7 pixels in every 14, which makes the dashes. Adding 1000 keeps the argument of
    // fmod positive left of x = 0. The larger of the two distances below keeps only points inside
    // both thread and dash.
    const float dash = std::abs(std::fmod(p.x + 1000.0f, 14.0f) - 7.0f) - 3.5f;
    return std::max(along, dash);
  });
  canvas.Fill(stitches.Intersect(Shape::RoundRect({80, 0}, {352, 128}, 0)), Rgba::White(0.45f));
  // Decorations: stars for the good outcomes, a cracked look for defeat.
  if (kind == BannerKind::Defeat) {
    canvas.Stroke(Shape::Polyline({{300, 26}, {292, 44}, {304, 56}, {296, 76}}, 0.1f), 2.5f, outline.WithAlpha(0.5f));
    canvas.Stroke(Shape::Polyline({{170, 90}, {178, 74}, {168, 62}}, 0.1f), 2.5f, outline.WithAlpha(0.5f));
  } else {
    for (const float x : {110.0f, 402.0f}) {
      const Shape star = Shape::Star({x, 58}, 16, 7, 5).Grown(1.5f);
      canvas.Fill(star.Grown(2.5f), outline);
      SpriteStyle::Glossy(canvas, star, kind == BannerKind::Victory ? Rgba::Hex(0xfff4c2) : SpriteStyle::yellow, 40, 76,
                          0);
    }
    Sparkle(canvas, {140, 32}, 7, Rgba::White(0.9f));
    Sparkle(canvas, {372, 84}, 6, Rgba::White(0.9f));
    Sparkle(canvas, {470, 28}, 8, Rgba::Hex(0xfff1a8));
    Sparkle(canvas, {40, 26}, 6, Rgba::Hex(0xfff1a8));
  }
}

void UiPainter::BarBack(Canvas& canvas) {
  const Shape body = Shape::RoundRect({1.5f, 1.5f}, {125, 29}, 14.5f);
  canvas.Fill(body, Rgba::Hex(0x151a30, 0.85f));
  canvas.Fill(body.Grown(-3), Rgba::Hex(0x2a3152, 0.9f));
  // Dark along the top inside edge and light along the bottom of the rim make the bar look sunken.
  canvas.RimLight(body.Grown(-3), Rgba::Black(0.45f), 6, {0, -1});
  canvas.RimLight(body, Rgba::White(0.25f), 2, {0, 1});
}

void UiPainter::BarFill(Canvas& canvas) {
  const Shape body = Shape::RoundRect({3, 3}, {122, 26}, 13);
  // White, so the image colour tints it; grey shading keeps it round once tinted.
  canvas.Fill(body, Paint::Linear({0, 3}, {0, 29},
                                  {{0, Rgba::White()}, {0.55f, Rgba::Hex(0xf2f2f2)}, {1, Rgba::Hex(0xb8b8b8)}}));
  // The highlight covers y = 6 to 14: the inset body's top down to the cut.
  canvas.Fill(body.Grown(-3).Intersect(Shape::HalfPlane({0, 14}, {1, 14})), Rgba::White(0.7f));
}

// Only the blurred shadow is drawn, in white and with no disc on top, so the edge fades out
// softly.
void UiPainter::SoftCircle(Canvas& canvas) { canvas.SoftShadow(Shape::Disc({64, 64}, 58), Rgba::White(), 4); }

void UiPainter::Ring(Canvas& canvas) { canvas.Fill(Shape::Ring({64, 64}, 56, 10), Rgba::White()); }

void UiPainter::JoystickBase(Canvas& canvas) {
  const Shape base = Shape::Disc({64, 64}, 60);
  canvas.Fill(base, Paint::Radial({64, 64}, 60,
                                  {{0, SpriteStyle::night.WithAlpha(0.25f)}, {1, SpriteStyle::night.WithAlpha(0.5f)}}));
  canvas.Stroke(Shape::Disc({64, 64}, 58), 4, Rgba::White(0.55f));
  canvas.Stroke(Shape::Disc({64, 64}, 36), 2, Rgba::White(0.2f));
  for (int i = 0; i < 4; ++i) {
    const float angle = static_cast<float>(i) * pi / 2;
    // Drawn once at the top and turned in quarter steps. It lies 42 to 52 pixels from the centre,
    // clear of the circles at 36 and 58.
    const Shape chevron = Shape::Polygon({{64, 12}, {74, 22}, {54, 22}}).Rotated(angle, {64, 64});
    canvas.Fill(chevron, Rgba::White(0.6f));
  }
}

void UiPainter::JoystickKnob(Canvas& canvas) {
  const Shape knob = Shape::Disc({64, 62}, 44);
  SpriteStyle::DropShadow(canvas, knob, 6, {0, 5}, 0.4f);
  SpriteStyle::Rounded(canvas, knob, Rgba::Hex(0xe6ecfa), {50, 44}, 80, 3);
  canvas.Stroke(Shape::Disc({64, 62}, 28), 3, Rgba::Hex(0xb8c4e0, 0.7f));
}

void UiPainter::LevelIcon(Canvas& canvas, bool current) {
  const Rgba base = current ? SpriteStyle::gold : SpriteStyle::blue;
  const Shape coin = Shape::Disc({64, 60}, 46);
  if (current) {
    // A warm halo with soft rays turning around it.
    canvas.Fill(Shape::Disc({64, 62}, 63),
                Paint::Radial({64, 62}, 63, {{0.55f, Rgba::Hex(0xffe066, 0.95f)}, {1, Rgba::Hex(0xffe066, 0)}}));
    for (int i = 0; i < 12; ++i) {
      const float angle = static_cast<float>(i) * pi / 6;
      // A wedge with its tip at the halo's centre, turned in steps of 30 degrees and clipped to
      // the halo so both end on the same circle.
      const Shape ray =
          Shape::Polygon({{64, 62}, {58, 0}, {70, 0}}).Rotated(angle, {64, 62}).Intersect(Shape::Disc({64, 62}, 63));
      canvas.Fill(ray, Paint::Radial({64, 62}, 63, {{0.6f, Rgba::White(0.8f)}, {1, Rgba::White(0)}}));
    }
  }
  const Shape lip = coin.Moved({0, 6});
  SpriteStyle::DropShadow(canvas, lip, 3, {0, 2}, 0.35f);
  canvas.Fill(lip.Union(coin).Grown(3), SpriteStyle::OutlineOf(base));
  canvas.Fill(lip, base.Lighter(-0.45f));
  canvas.Fill(coin.Grown(1.5f), SpriteStyle::OutlineOf(base).WithAlpha(0.7f));
  SpriteStyle::Glossy(canvas, coin, base, 14, 106, 0);
  canvas.Stroke(Shape::Disc({64, 60}, 36), 3, Rgba::White(0.35f));
}

void UiPainter::FocusFrame(Canvas& canvas) {
  const Shape frame = Shape::RoundRect({6, 6}, {116, 116}, 22);
  // A shadow in white acts as a glow. Only the outline casts it, which keeps the middle of the
  // frame open.
  canvas.SoftShadow(frame.Outline(6), Rgba::White(0.35f), 3);
  canvas.Stroke(frame, 6, Rgba::White());
}

void UiPainter::Switch(Canvas& canvas, bool on) {
  const Shape track = Shape::RoundRect({4, 6}, {120, 52}, 26);
  const Rgba base = on ? SpriteStyle::green : Rgba::Hex(0x9aa3b8);
  canvas.Fill(track.Grown(2.5f), SpriteStyle::OutlineOf(base));
  // Darker at the top than at the bottom, the reverse of a raised button, so the track reads as a
  // groove.
  canvas.Fill(track, Paint::Linear({0, 6}, {0, 58}, base.Lighter(-0.25f), base.Lighter(0.1f)));
  canvas.RimLight(track, Rgba::Black(0.3f), 6, {0, -1});
  // A mark for the state: a bar for on, a ring for off, on the side the knob leaves free.
  if (on)
    canvas.Fill(Shape::RoundRect({34, 20}, {5, 24}, 2.5f), Rgba::White(0.9f));
  else
    canvas.Stroke(Shape::Disc({92, 32}, 9), 4, Rgba::White(0.8f));
  // With radius 23 the knob covers x = 71 to 117 when on and 11 to 57 when off, which leaves the
  // mark on the other side uncovered.
  const Vec2 centre = on ? Vec2{94, 31} : Vec2{34, 31};
  const Shape knob = Shape::Disc(centre, 23);
  SpriteStyle::DropShadow(canvas, knob, 3, {0, 3}, 0.4f);
  SpriteStyle::Rounded(canvas, knob, Rgba::Hex(0xf4f6fc), centre - Vec2{8, 10}, 40, 2.5f, false);
}

void UiPainter::VerticalGradient(Canvas& canvas) {
  canvas.Fill(Everything(canvas), Paint::Linear({0, 0}, {0, static_cast<float>(canvas.Height())},
                                                {{0, Rgba::White()}, {1, Rgba::White(0)}}));
}

void UiPainter::Vignette(Canvas& canvas) {
  // 181 is about 128 * sqrt(2), the distance from the centre to a corner of a 256 pixel square.
  // The picture stays clear out to 81 pixels, is about 0.35 dark at the middle of a side and 0.75
  // in the corners.
  canvas.Fill(Everything(canvas), Paint::Radial({128, 128}, 181, {{0.45f, Rgba::Black(0)}, {1, Rgba::Black(0.75f)}}));
}

}  // namespace qd::tools
