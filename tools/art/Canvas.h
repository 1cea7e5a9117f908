#pragma once
#include <cstdint>
#include <vector>

#include "tools/art/Paint.h"
#include "tools/art/Shape.h"

namespace qd::tools {

// A picture being painted: premultiplied float RGBA, y pointing down, pixel centres at +0.5.
class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return width; }
  int Height() const { return height; }

  // Paints `paint` over the shape, the edge anti-aliased over one pixel.
  void Fill(const Shape& shape, const Paint& paint, float opacity = 1);
  void Stroke(const Shape& shape, float lineWidth, const Paint& paint, float opacity = 1) {
    Fill(shape.Outline(lineWidth), paint, opacity);
  }
  // A blurred copy of the shape under what follows: `blur` pixels of fall-off each side of the edge.
  void SoftShadow(const Shape& shape, const Rgba& colour, float blur, Vec2 offset = {0, 0});
  // Light on the inside of the edges facing `towardsLight` (a direction), fading over `depth` pixels.
  void RimLight(const Shape& shape, const Rgba& colour, float depth, Vec2 towardsLight);
  // Clears the shape back to transparent, anti-aliased.
  void Erase(const Shape& shape);

  // Straight alpha, 8 bits a channel. Fully transparent pixels take the colour of an opaque
  // neighbour so filtered scaling shows no dark fringe.
  std::vector<uint8_t> ToRgba8() const;
  // Straight-alpha colour of one pixel.
  Rgba At(int x, int y) const;

 private:
  int width;
  int height;
  std::vector<float> pixels;  // premultiplied r, g, b, a per pixel, top row first

  void Blend(int x, int y, const Rgba& colour, float coverage);
};

}  // namespace qd::tools
