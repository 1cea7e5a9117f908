/*
 * Paints by visiting every pixel and asking a Shape for its signed distance at the pixel centre,
 * which becomes a coverage from 0 to 1. Fill, SoftShadow and RimLight hand that coverage to Blend,
 * which composites over what the buffer already holds, so layers must be painted from back to
 * front. Erase scales the buffer directly. At turns the premultiplied floats back into straight
 * alpha, and ToRgba8 builds the byte picture from it.
 */
#include "tools/art/Canvas.h"

#include <algorithm>
#include <cmath>

namespace qd::tools {

namespace {

// The edges may come in falling order: with edge0 = 4 and edge1 = -4, x = 4 gives 0, x = 0 gives
// 0.5 and x = -4 gives 1. They must differ, since their difference is the divisor.
float Smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Canvas::Canvas(int width, int height)
    : width(width), height(height), pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0.0f) {}

// Source-over compositing: the straight colour is multiplied by its alpha here, and the old pixel
// keeps the share 1 - a. Half opaque over half opaque ends at alpha 0.5 + 0.5 * 0.5 = 0.75. x and
// y are not checked, so callers must stay inside the canvas.
void Canvas::Blend(int x, int y, const Rgba& colour, float coverage) {
  const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
  if (a <= 0) return;
  float* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  p[0] = colour.r * a + p[0] * (1 - a);
  p[1] = colour.g * a + p[1] * (1 - a);
  p[2] = colour.b * a + p[2] * (1 - a);
  p[3] = a + p[3] * (1 - a);
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      // A centre exactly on the edge gets half coverage; a distance of -0.5 or less is full and
      // 0.5 or more is none.
      const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
      if (coverage > 0) Blend(x, y, paint(p), coverage * opacity);
    }
}

void Canvas::SoftShadow(const Shape& shape, const Rgba& colour, float blur, Vec2 offset) {
  // The floor keeps the two Smoothstep edges apart when blur is 0, which leaves an edge one pixel
  // wide.
  const float spread = std::max(blur, 0.5f);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      // Taking the offset off the sample point shifts the shadow itself by plus offset.
      const float coverage = Smoothstep(spread, -spread, shape(p - offset));
      if (coverage > 0) Blend(x, y, colour, coverage);
    }
}

void Canvas::RimLight(const Shape& shape, const Rgba& colour, float depth, Vec2 towardsLight) {
  const Vec2 light = towardsLight.Normalised();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float d = shape(p);
      if (d > 0.5f || d < -depth) continue;
      // The outward normal from the distance's slope.
      const float h = 0.5f;
      // Central differences, half a pixel each way. Only the direction is used, so the step is not
      // divided out; where the slope is flat the normal is zero and the pixel gets no light.
      const Vec2 normal =
          Vec2{shape(p + Vec2{h, 0}) - shape(p - Vec2{h, 0}), shape(p + Vec2{0, h}) - shape(p - Vec2{0, h})}
              .Normalised();
      const float facing = std::max(0.0f, normal.Dot(light));
      const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
      // 1 at the edge, fading to 0 at `depth` pixels inside: with depth 8, a pixel 4 inside gets
      // 0.5.
      const float band = 1.0f - Smoothstep(0.0f, depth, -d);
      Blend(x, y, colour, inside * band * facing);
    }
}

void Canvas::Erase(const Shape& shape) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float keep = 1.0f - std::clamp(0.5f - shape(p), 0.0f, 1.0f);
      float* px = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
      // Alpha shrinks along with the colour, so the pixel stays premultiplied and its straight
      // colour does not change.
      for (int c = 0; c < 4; ++c) px[c] *= keep;
    }
}

Rgba Canvas::At(int x, int y) const {
  const float* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  if (p[3] <= 0) return {0, 0, 0, 0};
  return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

std::vector<uint8_t> Canvas::ToRgba8() const {
  std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  std::vector<bool> known(static_cast<size_t>(width) * static_cast<size_t>(height), false);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
      const Rgba c = At(x, y);
      out[i * 4 + 3] = ToByte(c.a);
      // Tests the rounded byte, not the float: an alpha below about 0.002 rounds to 0, so the
      // pixel takes its colour from neighbours like an empty one.
      if (out[i * 4 + 3] == 0) continue;
      out[i * 4 + 0] = ToByte(c.r);
      out[i * 4 + 1] = ToByte(c.g);
      out[i * 4 + 2] = ToByte(c.b);
      known[i] = true;
    }
  // A few passes of spreading colour outwards into the transparent area.
  for (int pass = 0; pass < 4; ++pass) {
    // Neighbours are looked up in `known` while new pixels go into `next`, so one pass spreads by
    // one pixel at most and the scan order has no effect. Pixels out of reach after the last pass
    // stay black.
    std::vector<bool> next = known;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
        if (known[i]) continue;
        int sum[3] = {0, 0, 0}, count = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            const size_t j = static_cast<size_t>(ny) * static_cast<size_t>(width) + static_cast<size_t>(nx);
            if (!known[j]) continue;
            for (int c = 0; c < 3; ++c) sum[c] += out[j * 4 + static_cast<size_t>(c)];
            ++count;
          }
        if (count == 0) continue;
        // The mean of the known neighbours, rounded down. Alpha is left at 0, so the pixel stays
        // invisible.
        for (int c = 0; c < 3; ++c) out[i * 4 + static_cast<size_t>(c)] = static_cast<uint8_t>(sum[c] / count);
        next[i] = true;
      }
    known = std::move(next);
  }
  return out;
}

}  // namespace qd::tools
