#pragma once
#include <optional>
#include <vector>

#include "platform/graphics/Matrix4.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/widgets/Rect.h"
#include "platform/widgets/Sprite.h"

namespace qd {

class Image;
class Material;
class Text;
class World;

// What the widgets look like this frame, bottom first: every live graphic of every root canvas
// in drawing order (Canvas::GraphicsInDrawOrder), with the colour it is drawn in
// (Graphic::GetDrawColor) and the rect the event dispatcher hit-tests. Graphics that would show
// nothing (fully transparent, empty rect, nothing filled) are left out.
//
// A screen-space graphic under RectMask2D objects carries their rects' intersection as its
// clip: the renderer draws only the pixels inside it. One whose rect lies wholly outside its
// clip is left out.
//
// An image whose material has "_Size" above 0 blurs what lies behind it: the renderer draws
// that blur, tinted by the material's "_Color", under the image's own sprite and colour.
class WidgetDrawList {
 public:
  struct Vertex {
    Vector2 position;  // [pixels, origin bottom left], or canvas units of a world-space canvas
    Vector2 uv;        // 0..1 across the sprite, v = 0 at its bottom
  };

  struct Item {
    const Image* image = nullptr;  // one of image and text; valid during this frame only
    const Text* text = nullptr;
    const Sprite* sprite = nullptr;      // an image's picture; null draws a plain block
    const Material* material = nullptr;  // what the image draws with (Image::GetMaterialForRendering)
    Color color;
    Rect rect;                      // same space as the vertices
    std::optional<Rect> clip;       // [pixels] only this part may show; none: unclipped
    std::vector<Vertex> triangles;  // an image's shown share, three vertices a triangle
    float pixelsPerUnit = 1;        // the canvas scale: a text's fontSize times this is pixels
    // Blur behind a screen-space image: radius [pixels] ("_Size" in canvas units times the
    // canvas scale; 0 for none) and the tint laid over it ("_Color", opaque white when the
    // material has none), whose alpha times color.a is how much of the blur shows.
    float blurRadius = 0;
    Color blurTint = Color::White();
    bool caret = false;       // a text an input field is editing: the caret goes after it
    bool worldSpace = false;  // under a world-space canvas: `canvasToWorld` places it
    Matrix4 canvasToWorld;
  };

  void Build(World& world);
  const std::vector<Item>& Items() const { return items; }

  // The shown share of `rect` for an image filled `amount` (0..1) by `method` (see
  // Image::FillMethod: 0 horizontal from the left, 1 vertical from the bottom, 4 all round
  // clockwise from the bottom), as triangles with uvs over the whole rect.
  static std::vector<Vertex> FillTriangles(const Rect& rect, int method, float amount);

  // A sliced image: up to nine quads over `rect`, the corners `border` [pixels of a picture
  // `pictureSize` pixels big] times `borderScale` (rect units per picture pixel) big, the edges
  // stretched along their side and the middle both ways, left out without `fillCenter`. Corners
  // that do not fit shrink, all by the same factor, keeping their shape. No border: the whole rect.
  static std::vector<Vertex> SlicedTriangles(const Rect& rect, const Sprite::Border& border, Vector2 pictureSize,
                                             float borderScale, bool fillCenter);

 private:
  std::vector<Item> items;
};

}  // namespace qd
