/*
 * Paints dungeon surfaces by computing a colour for each point, and props by stacking vector
 * shapes from back to front. For stone and brick, a point is first placed in a block, then the
 * block's column and row seed its tone while wrapped noise adds the wear. Hash is the only source
 * of variation and depends on nothing but its arguments, so no state passes between calls. Props
 * take most of their measures as fractions of the canvas, but stroke widths, blurs and some
 * margins are fixed pixels and do not scale with it.
 */
#include "tools/sprites/TilePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "tools/art/Paint.h"
#include "tools/art/Shape.h"

namespace qd::tools {

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// A repeatable number in [0, 1) from integer coordinates and a seed.
float Hash(int x, int y, uint32_t seed) {
  // Unsigned arithmetic wraps on overflow, so large products are well defined and a negative
  // coordinate still gives a repeatable value.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Only 24 bits are kept because a float holds each 24-bit integer exactly. The largest result is
  // 0xffffff / 0x1000000, just under 1; with all 32 bits the division could round up to 1.
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0x1000000);
}

// Eases t from 0 to 1 with zero slope at both ends, so neighbouring noise cells join without a
// visible crease.
float Smooth(float t) { return t * t * (3 - 2 * t); }

// Smooth value noise over a lattice of `cells` per picture side that wraps at the picture's
// edge, so a texture built from it tiles. `p` in pixels, `size` the picture's side.
float Noise(Vec2 p, float size, int cells, uint32_t seed) {
  // With size 256 and 8 cells, x = 100 gives fx = 3.125: lattice column 3, an eighth of the way to
  // column 4, which Smooth turns into a weight of about 0.043.
  const float fx = p.x / size * static_cast<float>(cells), fy = p.y / size * static_cast<float>(cells);
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = Smooth(fx - static_cast<float>(x0)), ty = Smooth(fy - static_cast<float>(y0));
  const auto at = [&](int x, int y) {
    // The remainder of a negative number is negative in C++, hence the second wrap: with 8 cells,
    // -1 becomes 7 and 8 becomes 0. The last cell therefore blends towards the same values the
    // first one starts from.
    return Hash(((x % cells) + cells) % cells, ((y % cells) + cells) % cells, seed);
  };
  const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// A few octaves, in [0, 1].
float Fractal(Vec2 p, float size, int cells, uint32_t seed) {
  // The weights add up to 1, which keeps the sum in range, and whole multiples of `cells` keep
  // each octave periodic. Seeds `seed` to `seed + 2` are used up here, so a caller wanting
  // unrelated noise should start further on.
  return 0.55f * Noise(p, size, cells, seed) + 0.3f * Noise(p, size, cells * 2, seed + 1) +
         0.15f * Noise(p, size, cells * 4, seed + 2);
}

Rgba Scale(const Rgba& c, float k) {
  return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

// Fills the whole canvas pixel by pixel.
void PaintEach(Canvas& canvas, std::function<Rgba(Vec2)> at) {
  const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
  // The rectangle reaches 2 pixels past the picture on each side, so its own edge does not fall on
  // a border pixel.
  canvas.Fill(Shape::RoundRect({-2, -2}, {w + 4, h + 4}, 0), Paint(std::move(at)));
}

// Blocks laid in a grid: the block a point is in, where inside it, and how deep the joint is.
struct Block {
  int column = 0, row = 0;
  float edge = 0;  // [pixels] distance to the nearest joint
  Vec2 local;      // 0..1 across the block
};

Block BlockAt(Vec2 p, float blockW, float blockH, bool stagger, float size) {
  Block b;
  b.row = static_cast<int>(std::floor(p.y / blockH));
  const float shift = stagger && (b.row % 2 != 0) ? blockW * 0.5f : 0;
  // Wrapping x makes a staggered brick cut by the right edge the same block as its other half on
  // the left. With size 256 and blocks 128 wide, in an odd row x = 200 gives 264, wrapped to 8,
  // and x = 10 gives 74: both are column 0 and get the same tone. Adding `size` keeps the argument
  // of fmod positive for points slightly left of 0. The block width must divide `size`.
  const float x = std::fmod(p.x + shift + size, size);
  b.column = static_cast<int>(std::floor(x / blockW));
  const float lx = x - static_cast<float>(b.column) * blockW, ly = p.y - static_cast<float>(b.row) * blockH;
  b.local = {lx / blockW, ly / blockH};
  // Measured from one side of the joint, so a joint of 3.5 shows as 7 pixels of mortar between two
  // blocks.
  b.edge = std::min(std::min(lx, blockW - lx), std::min(ly, blockH - ly));
  return b;
}

// Stone and brick share this: each block a tone of its own, worn by smooth noise, lit on its
// upper left bevel and shaded on its lower right, set in darker mortar.
Rgba Masonry(Vec2 p, float size, const Block& b, const Rgba& stone, const Rgba& mortar, float joint, float bevel,
             uint32_t seed) {
  // One value for the whole block, from 0.82 to 1.12, because it depends on column and row and not
  // on the point.
  const float tone = 0.82f + 0.3f * Hash(b.column, b.row, seed);
  const float wear = Fractal(p, size, 8, seed + 10);
  const float speck = Noise(p, size, 64, seed + 20);
  Rgba c = Scale(stone, tone * (0.8f + 0.35f * wear) * (0.94f + 0.1f * speck));
  // Hue drift between blocks: some warmer, some cooler.
  const float warm = Hash(b.column, b.row, seed + 5) - 0.5f;
  // `warm` lies between -0.5 and 0.5, so red moves by at most 0.03 and blue the opposite way by at
  // most 0.025.
  c.r = std::clamp(c.r + warm * 0.06f, 0.0f, 1.0f);
  c.b = std::clamp(c.b - warm * 0.05f, 0.0f, 1.0f);
  if (b.edge < joint) {
    const float t = b.edge / joint;
    // Block colour seeps into the mortar towards the block but reaches only a quarter at the
    // joint's rim, so the step there stays visible.
    return Rgba::Mix(Scale(mortar, 0.85f + 0.3f * wear), c, Smooth(t) * 0.25f);
  }
  if (b.edge < joint + bevel) {
    const float t = (b.edge - joint) / bevel;
    // The nearest joint above or left of the block catches the light; below or right is shade.
    const bool upperLeft = (b.local.x < 0.5f && b.local.x <= std::min(b.local.y, 1 - b.local.y)) ||
                           (b.local.y < 0.5f && b.local.y <= std::min(b.local.x, 1 - b.local.x));
    // Both factors reach 1 at t = 1, so the bevel runs into the flat face without a line. A point
    // at local {0.05, 0.5} is nearest the left joint and starts at 1.25; {0.95, 0.5} is nearest
    // the right one and starts at 0.7. Being nearest is judged in block fractions, so on a wide
    // brick the lit and shaded sides meet along its diagonals.
    return Scale(c, upperLeft ? 1.25f - 0.25f * t : 0.7f + 0.3f * t);
  }
  return c;
}

}  // namespace

void TilePainter::StoneFloor(Canvas& canvas) {
  // The width stands for both sides, so the pattern closes from top to bottom only on a square
  // canvas.
  const float size = static_cast<float>(canvas.Width());
  PaintEach(canvas, [size](Vec2 p) {
    const Block b = BlockAt(p, size / 2, size / 2, false, size);
    Rgba c = Masonry(p, size, b, Rgba::Hex(0x8a8275), Rgba::Hex(0x3b3631), 3.5f, 5, 11);
    // A chipped corner on some flags.
    if (Hash(b.column, b.row, 31) > 0.6f && b.local.x + b.local.y < 0.12f) c = Scale(c, 0.7f);
    return c;
  });
}

void TilePainter::BrickWall(Canvas& canvas) {
  const float size = static_cast<float>(canvas.Width());
  PaintEach(canvas, [size](Vec2 p) {
    // Four courses, an even number, keep the stagger going across the picture's edge: shifted row
    // 3 meets unshifted row 0 of the next copy. At 256 pixels a brick is 128 by 64.
    const Block b = BlockAt(p, size / 2, size / 4, true, size);
    return Masonry(p, size, b, Rgba::Hex(0x8c5a45), Rgba::Hex(0x4a423c), 3, 4, 23);
  });
}

void TilePainter::WoodPlanks(Canvas& canvas) {
  const float size = static_cast<float>(canvas.Width());
  PaintEach(canvas, [size](Vec2 p) {
    const float plankW = size / 4;
    const int plank = static_cast<int>(p.x / plankW);
    const float lx = p.x - static_cast<float>(plank) * plankW;
    // Grain: stretched rings along the plank, bent by noise.
    const float bend = Fractal({p.x * 4, p.y * 0.5f}, size * 4, 4, 40 + static_cast<uint32_t>(plank)) * 6;
    // Hash gives each plank its own phase, so the grain does not run on from one plank into the
    // next.
    const float rings = 0.5f + 0.5f * std::sin((lx + bend * 4) * 0.55f + Hash(plank, 0, 41) * 6);
    const Rgba light = Rgba::Hex(0x9a6a3c), dark = Rgba::Hex(0x6a4222);
    Rgba c = Rgba::Mix(dark, light, 0.35f + 0.5f * rings * rings);
    c = Scale(c, 0.88f + 0.24f * Hash(plank, 1, 42));
    const float edge = std::min(lx, plankW - lx);
    // Darkens the gap between planks: 0.45 at the joint, 0.65 one pixel in and 0.95 at 2.5 pixels,
    // where it nearly meets the untouched wood.
    if (edge < 2.5f) c = Scale(c, 0.45f + 0.2f * edge);
    // Two iron bands with rivets.
    for (const float band : {size * 0.2f, size * 0.75f}) {
      const float d = std::fabs(p.y - band);
      if (d < 9) {
        // The band is 18 pixels tall at any canvas size. Its factor rises from 1.0 at the top edge
        // to 1.3 at the middle, drops to 1.05 just below and ends at 0.75, which reads as a ridge
        // lit from above.
        Rgba iron = Scale(Rgba::Hex(0x4b4f55), 0.85f + 0.3f * (1 - d / 9) + (p.y < band ? 0.15f : -0.1f));
        // Signed distance to the nearest plank joint, where the rivets sit: with planks 64 wide, x
        // = 62 gives 30 - 32 = -2 and x = 66 gives 2. The rivet at x = 0 is cut in half by the
        // picture's edge, and the one at the right edge supplies the other half.
        const float rx = std::fmod(p.x + plankW * 0.5f, plankW) - plankW * 0.5f;
        if (rx * rx + d * d < 16) iron = Scale(iron, p.y < band ? 1.5f : 0.8f);
        // Returning here lets the iron cover the grain and the dark joints.
        return iron;
      }
    }
    return c;
  });
}

void TilePainter::Pot(Canvas& c) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  const Rgba clay = Rgba::Hex(0xb8643a), shade = Rgba::Hex(0x6e3520), light = Rgba::Hex(0xe39a62);
  const Shape body = Shape::Ellipse({w * 0.5f, h * 0.58f}, w * 0.4f, h * 0.36f)
                         .SmoothUnion(Shape::RoundRect({w * 0.32f, h * 0.12f}, {w * 0.36f, h * 0.2f}, 6), 10);
  c.SoftShadow(body, Rgba::Black(0.35f), 6, {0, 3});
  c.Fill(body, Paint::Radial({w * 0.38f, h * 0.45f}, w * 0.6f, {{0, light}, {0.45f, clay}, {1, shade}}));
  // A painted band and zigzag, so it reads as made, not a ball.
  const Shape band = Shape::RoundRect({0, h * 0.5f}, {w, h * 0.07f}, 0).Intersect(body);
  c.Fill(band, Rgba::Hex(0x5a2a18, 0.75f));
  std::vector<Vec2> zig;
  // Eleven points from 0.14 to 0.86 of the width, the even ones higher, make ten slanted strokes.
  for (int i = 0; i <= 10; ++i)
    zig.push_back({w * (0.14f + 0.072f * static_cast<float>(i)), h * (i % 2 == 0 ? 0.66f : 0.72f)});
  c.Fill(Shape::Polyline(zig, 3).Intersect(body), Rgba::Hex(0xf0d2a0, 0.8f));
  // The rim and its dark mouth.
  c.Fill(Shape::Ellipse({w * 0.5f, h * 0.13f}, w * 0.24f, h * 0.06f), Rgba::Hex(0xcf7a48));
  c.Fill(Shape::Ellipse({w * 0.5f, h * 0.13f}, w * 0.16f, h * 0.035f), Rgba::Hex(0x2a140c));
  // Comes last so the light also passes over the painted band and zigzag.
  c.RimLight(body, Rgba::White(0.35f), 5, {-0.6f, -0.8f});
}

void TilePainter::Shard(Canvas& c) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  const Shape piece = Shape::Polygon({{w * 0.15f, h * 0.3f},
                                      {w * 0.7f, h * 0.12f},
                                      {w * 0.88f, h * 0.55f},
                                      {w * 0.5f, h * 0.9f},
                                      {w * 0.2f, h * 0.7f}});
  // The gradient spans the canvas and not the piece, so neither end colour is reached in full.
  c.Fill(piece, Paint::Linear({0, 0}, {w, h}, Rgba::Hex(0xd9824f), Rgba::Hex(0x7a3b22)));
  c.Stroke(piece, 2, Rgba::Hex(0x4a2214, 0.8f));
}

void TilePainter::Spikes(Canvas& c) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  for (int i = 0; i < 4; ++i) {
    // Centres fall at 0.14, 0.38, 0.62 and 0.86 of the width; with a half width of 0.09 the spikes
    // stay 0.05 clear of the sides and 0.06 apart.
    const float x = w * (0.14f + 0.24f * static_cast<float>(i));
    const float top = h * (i % 2 == 0 ? 0.06f : 0.16f);
    const Shape spike = Shape::Polygon({{x - w * 0.09f, h}, {x, top}, {x + w * 0.09f, h}});
    // The gradient is tied to this spike's own width, so each one is bright on its left and dark
    // on its right.
    c.Fill(spike, Paint::Linear({x - w * 0.09f, 0}, {x + w * 0.09f, 0},
                                {{0, Rgba::Hex(0xe8eef2)}, {0.45f, Rgba::Hex(0xaab4bc)}, {1, Rgba::Hex(0x4c545c)}}));
    c.Stroke(spike, 1.5f, Rgba::Hex(0x2a3036, 0.7f));
  }
}

void TilePainter::SpikePlate(Canvas& c) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  const Shape plate = Shape::RoundRect({4, 4}, {w - 8, h - 8}, 10);
  c.SoftShadow(plate, Rgba::Black(0.5f), 5);
  c.Fill(plate, Paint::Linear({0, 0}, {w, h}, Rgba::Hex(0x6b7077), Rgba::Hex(0x3c4046)));
  c.Stroke(plate, 3, Rgba::Hex(0x24272b));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const Vec2 at{w * (0.2f + 0.2f * static_cast<float>(x)), h * (0.2f + 0.2f * static_cast<float>(y))};
      c.Fill(Shape::Disc(at, w * 0.055f), Rgba::Hex(0x141517));
      c.Fill(Shape::Ring(at, w * 0.06f, 1.5f), Rgba::Hex(0x9aa0a8, 0.7f));
    }
  // Hazard corners, so the plate reads as a trap from far off.
  for (const Vec2 corner : {Vec2{12, 12}, Vec2{w - 12, 12}, Vec2{12, h - 12}, Vec2{w - 12, h - 12}})
    c.Fill(Shape::Disc(corner, 5), Rgba::Hex(0xc8342a));
}

void TilePainter::Coin(Canvas& c) {
  const float w = static_cast<float>(c.Width());
  const Vec2 mid{w / 2, w / 2};
  c.Fill(Shape::Disc(mid, w * 0.46f), Rgba::Hex(0xa8700e));
  c.Fill(Shape::Disc(mid, w * 0.42f),
         Paint::Radial({w * 0.38f, w * 0.34f}, w * 0.5f,
                       {{0, Rgba::Hex(0xfff1a0)}, {0.5f, Rgba::Hex(0xf5c02a)}, {1, Rgba::Hex(0xc98a12)}}));
  c.Fill(Shape::Ring(mid, w * 0.33f, w * 0.035f), Rgba::Hex(0xb57c10, 0.8f));
  c.Fill(Shape::Star(mid, w * 0.2f, w * 0.09f, 5, -pi / 2), Rgba::Hex(0xd69a16));
  // Smaller and a pixel up and left of the darker star, which stays visible along the lower right
  // and makes this one look raised.
  c.Fill(Shape::Star(mid - Vec2{1, 1}, w * 0.19f, w * 0.085f, 5, -pi / 2), Rgba::Hex(0xffe27a));
}

void TilePainter::Heart(Canvas& c) {
  const float w = static_cast<float>(c.Width());
  // The lobes overlap, their centres 0.34 of the width apart with radii of 0.2, and a plain union
  // keeps the cleft between them sharp. Only the join to the point below is smoothed.
  const Shape heart =
      Shape::Disc({w * 0.33f, w * 0.36f}, w * 0.2f)
          .Union(Shape::Disc({w * 0.67f, w * 0.36f}, w * 0.2f))
          .SmoothUnion(Shape::Polygon({{w * 0.15f, w * 0.45f}, {w * 0.85f, w * 0.45f}, {w * 0.5f, w * 0.88f}}), 6);
  c.SoftShadow(heart, Rgba::Black(0.3f), 4, {0, 2});
  c.Fill(heart, Paint::Radial({w * 0.38f, w * 0.32f}, w * 0.6f,
                              {{0, Rgba::Hex(0xff7a86)}, {0.5f, Rgba::Hex(0xe02a3c)}, {1, Rgba::Hex(0x8a0f1e)}}));
  c.Fill(Shape::Ellipse({w * 0.33f, w * 0.3f}, w * 0.08f, w * 0.05f), Rgba::White(0.75f));
  c.Stroke(heart, 2, Rgba::Hex(0x5a0812, 0.7f));
}

void TilePainter::Brazier(Canvas& c) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  // The legs start at 0.55 of the height, inside the bowl, which reaches down to 0.6, so the bowl
  // has to be painted after them to hide their tops. Their feet spread to 0.14, 0.5 and 0.86 of
  // the width.
  const Rgba iron = Rgba::Hex(0x3d3f44), ironLight = Rgba::Hex(0x7a7e86);
  // Three legs and a ring between them.
  for (const float x : {0.3f, 0.5f, 0.7f})
    c.Fill(Shape::Segment({w * x, h * 0.55f}, {w * (0.5f + (x - 0.5f) * 1.8f), h * 0.96f}, w * 0.05f), iron);
  // Keeping only the part below 0.78 of the height leaves the front arc of the ring.
  c.Fill(Shape::Ring({w * 0.5f, h * 0.8f}, w * 0.2f, 3).Intersect(Shape::RoundRect({0, h * 0.78f}, {w, h}, 0)), iron);
  // The bowl.
  const Shape bowl = Shape::Ellipse({w * 0.5f, h * 0.48f}, w * 0.36f, h * 0.12f)
                         .Intersect(Shape::RoundRect({0, h * 0.44f}, {w, h}, 0))
                         .Union(Shape::Ellipse({w * 0.5f, h * 0.44f}, w * 0.36f, h * 0.04f));
  c.Fill(bowl, Paint::Linear({w * 0.14f, 0}, {w * 0.86f, 0}, {{0, ironLight}, {0.4f, iron}, {1, Rgba::Hex(0x1e1f22)}}));
  c.Fill(Shape::Ellipse({w * 0.5f, h * 0.44f}, w * 0.32f, h * 0.03f), Rgba::Hex(0xff9a2a));
  // Coals glowing.
  for (int i = 0; i < 5; ++i)
    c.Fill(Shape::Disc({w * (0.3f + 0.1f * static_cast<float>(i)), h * 0.43f}, w * 0.035f),
           Rgba::Hex(i % 2 ? 0xffd060 : 0xd8461a));
}

void TilePainter::Portcullis(Canvas& c) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  // Dark opening behind the bars.
  const Shape opening = Shape::RoundRect({w * 0.12f, h * 0.08f}, {w * 0.76f, h * 0.92f}, w * 0.38f);
  c.Fill(opening, Paint::Linear({0, 0}, {0, h}, Rgba::Hex(0x0c0a10), Rgba::Hex(0x221c26)));
  const Rgba bar = Rgba::Hex(0x4a4d54), barLight = Rgba::Hex(0x8d929b);
  for (int i = 0; i < 5; ++i) {
    const float x = w * (0.2f + 0.15f * static_cast<float>(i));
    // The clip trims the outer rods to the curve of the arch; the growth of 2 lets their ends run
    // slightly under the stone painted later.
    const Shape rod = Shape::RoundRect({x - 4, h * 0.05f}, {8, h * 0.9f}, 3).Intersect(opening.Grown(2));
    c.Fill(rod, Paint::Linear({x - 4, 0}, {x + 4, 0}, barLight, bar));
    c.Fill(Shape::Polygon({{x - 5, h * 0.95f}, {x + 5, h * 0.95f}, {x, h}}), bar);
  }
  for (const float y : {0.3f, 0.6f}) {
    const Shape cross = Shape::RoundRect({w * 0.12f, h * y - 4}, {w * 0.76f, 8}, 3).Intersect(opening);
    c.Fill(cross, Paint::Linear({0, h * y - 4}, {0, h * y + 4}, barLight, bar));
  }
  // The stone arch around it.
  const Shape arch = opening.Outline(w * 0.1f).Intersect(Shape::RoundRect({0, 0}, {w, h}, 0));
  // Painted after the bars, so the stone covers their ends along the opening's edge.
  c.Fill(arch, Paint([w](Vec2 p) {
           const float n = Noise(p, w, 8, 77);
           return Scale(Rgba::Hex(0x8a8275), 0.8f + 0.35f * n);
         }));
  c.Stroke(opening.Grown(w * 0.05f), 2, Rgba::Hex(0x2e2a26, 0.8f));
}

}  // namespace qd::tools
