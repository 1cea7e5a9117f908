/*
 * Turns the widgets of the root canvases into a flat list of items, in the order the canvases
 * deliver them. Build drops graphics that would show nothing, then fills in what images and texts
 * share (colour, rect, clip, scale) before the part that differs. An image gets its triangles
 * here, from FillTriangles, SlicedTriangles or a plain rectangle; a text is only pointed to. The
 * two triangle functions are static and use no list state, so they can be called on their own.
 */
#include "platform/graphics/WidgetDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/graphics/Matrix4.h"
#include "platform/math/MathUtil.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Material.h"
#include "platform/widgets/RectMask2D.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Text.h"

namespace qd {

namespace {

// The same u and v give both the place in the rect and the spot in the picture, so a partly filled
// image is cut off, not squeezed. With x = 10 and width 200, u = 0.25 lands at 60.
WidgetDrawList::Vertex At(const Rect& rect, float u, float v) {
  return {{rect.x + rect.width * u, rect.y + rect.height * v}, {u, v}};
}

void AddRect(std::vector<WidgetDrawList::Vertex>& out, const Rect& rect, float u0, float v0, float u1, float v1) {
  const auto a = At(rect, u0, v0), b = At(rect, u1, v0), c = At(rect, u1, v1), d = At(rect, u0, v1);
  out.insert(out.end(), {a, b, c, a, c, d});
}

// Where a ray from the middle at `angle` (radians, 0 pointing down, growing clockwise) leaves a
// unit square, in 0..1 coordinates.
Vector2 SquareEdge(float angle) {
  const float dx = -std::sin(angle), dy = -std::cos(angle);
  // The sides are 0.5 away from the middle, and the larger component gets there first. At 45
  // degrees both are about 0.707, so reach is 0.707 and the point is the corner (0, 0). The
  // divisor cannot be 0, as sine and cosine are never both 0.
  const float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * reach, 0.5f + dy * reach};
}

}  // namespace

std::vector<WidgetDrawList::Vertex> WidgetDrawList::FillTriangles(const Rect& rect, int method, float amount) {
  std::vector<Vertex> out;
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return out;
  if (method == static_cast<int>(Image::FillMethod::Horizontal)) {
    AddRect(out, rect, 0, 0, amount, 1);
  } else if (method == static_cast<int>(Image::FillMethod::Vertical)) {
    // Any method number other than horizontal and vertical ends up in the fan below.
    AddRect(out, rect, 0, 0, 1, amount);
  } else {
    // A fan from the middle; the square's corners (every quarter turn from 45 degrees) are
    // fan points too, so the edge stays straight.
    const float end = amount * 2 * MathUtil::Pi;
    std::vector<float> angles{0};
    for (int corner = 0; corner < 4; ++corner) {
      const float a = (0.25f + 0.5f * static_cast<float>(corner)) * MathUtil::Pi;
      // Only corners strictly before the end count, so none is added twice. An amount of 0.5 gives
      // 0, 45, 135 and 180 degrees: three triangles over the left half.
      if (a < end) angles.push_back(a);
    }
    angles.push_back(end);
    const Vertex middle = At(rect, 0.5f, 0.5f);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
      const Vector2 p = SquareEdge(angles[i]), q = SquareEdge(angles[i + 1]);
      out.insert(out.end(), {middle, At(rect, p.x, p.y), At(rect, q.x, q.y)});
    }
  }
  return out;
}

std::vector<WidgetDrawList::Vertex> WidgetDrawList::SlicedTriangles(const Rect& rect, const Sprite::Border& border,
                                                                    Vector2 pictureSize, float borderScale,
                                                                    bool fillCenter) {
  std::vector<Vertex> out;
  // A picture without size is caught here because its width and height are divisors below.
  if (border.IsZero() || pictureSize.x <= 0 || pictureSize.y <= 0) {
    AddRect(out, rect, 0, 0, 1, 1);
    return out;
  }
  // Corners that do not fit shrink all alike, so round corners stay round.
  const float wide = (border.left + border.right) * borderScale, tall = (border.bottom + border.top) * borderScale;
  // Both limits start from `borderScale` and the tighter one wins. Borders of 20 left and right at
  // scale 1 in a rect 30 wide need 40, so the scale becomes 0.75 and each takes 15; the middle
  // column is then empty and skipped below.
  float scale = borderScale;
  if (wide > rect.width) scale = std::min(scale, borderScale * rect.width / wide);
  if (tall > rect.height) scale = std::min(scale, borderScale * rect.height / tall);
  // Along one axis: the three bands' edges as positions in the rect and uvs in the picture.
  struct Bands {
    float at[4];
    float uv[4];
  };
  // Positions use the shrunk scale, uvs the border's own pixels. Borders of 10 in a picture of 40,
  // at scale 2 over a length of 200, give positions 0, 20, 180, 200 and uvs 0, 0.25, 0.75, 1.
  const auto bands = [scale](float start, float length, float low, float high, float picture) {
    return Bands{{start, start + low * scale, start + length - high * scale, start + length},
                 {0, low / picture, 1 - high / picture, 1}};
  };
  const Bands across = bands(rect.x, rect.width, border.left, border.right, pictureSize.x);
  const Bands up = bands(rect.y, rect.height, border.bottom, border.top, pictureSize.y);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      if (row == 1 && column == 1 && !fillCenter) continue;
      const float x0 = across.at[column], x1 = across.at[column + 1], y0 = up.at[row], y1 = up.at[row + 1];
      if (x1 <= x0 || y1 <= y0) continue;  // a side without a border
      const Vertex a{{x0, y0}, {across.uv[column], up.uv[row]}}, b{{x1, y0}, {across.uv[column + 1], up.uv[row]}},
          c{{x1, y1}, {across.uv[column + 1], up.uv[row + 1]}}, d{{x0, y1}, {across.uv[column], up.uv[row + 1]}};
      out.insert(out.end(), {a, b, c, a, c, d});
    }
  return out;
}

void WidgetDrawList::Build(World& world) {
  items.clear();
  const InputField* editing = InputField::Focused(world);
  // Stays null when no field is being edited; a real text never equals null, so no item gets a
  // caret then.
  const Text* editedText = editing != nullptr ? editing->textComponent.Get() : nullptr;
  std::vector<Graphic*> graphics;
  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder(world)) {
    graphics.clear();
    canvas->CollectGraphics(graphics);
    const bool worldSpace = canvas->renderMode == Canvas::RenderMode::WorldSpace;
    const Matrix4 canvasToWorld = worldSpace ? Matrix4::ObjectToWorld(canvas->GetTransform()) : Matrix4{};
    for (const Graphic* graphic : graphics) {
      Item item;
      item.color = graphic->GetDrawColor();
      item.rect = graphic->GetWorldRect();
      if (item.color.a <= 0 || item.rect.width <= 0 || item.rect.height <= 0) continue;
      // Clips are in screen pixels, so graphics of a world-space canvas go without one.
      if (!worldSpace) {
        item.clip = RectMask2D::ClipFor(graphic->GetObject());
        if (item.clip && RectMask2D::Intersect(item.rect, *item.clip).width <= 0) continue;
      }
      item.worldSpace = worldSpace;
      item.canvasToWorld = canvasToWorld;
      const RectTransform* rect = graphic->GetRectTransform();
      // Needed before the image branch, where blur radius and slice borders are multiplied by it.
      item.pixelsPerUnit = rect != nullptr ? rect->GetCanvasScale() : 1;
      if (const auto* image = dynamic_cast<const Image*>(graphic)) {
        item.image = image;
        item.sprite = image->sprite.Get();
        item.material = image->GetMaterialForRendering();
        if (item.material != nullptr && !worldSpace) {
          const float size = item.material->GetFloat("_Size");
          if (size > 0) {
            // A "_Size" of 4 on a canvas scaled by 1.5 blurs over 6 pixels.
            item.blurRadius = size * item.pixelsPerUnit;
            item.blurTint = item.material->HasProperty("_Color") ? item.material->GetColor("_Color") : Color::White();
          }
        }
        // The border belongs to the sprite, so a sliced image without one falls through to the
        // plain rectangle.
        if (image->imageType == Image::Type::Filled) {
          item.triangles = FillTriangles(item.rect, static_cast<int>(image->fillMethod), image->GetFillAmount());
        } else if (image->imageType == Image::Type::Sliced && item.sprite != nullptr) {
          // A larger multiplier makes thinner borders: canvas scale 2 with multiplier 4 gives 0.5
          // rect units per picture pixel. Zero or less counts as 1, which keeps the division
          // valid.
          const float multiplier = image->pixelsPerUnitMultiplier > 0 ? image->pixelsPerUnitMultiplier : 1;
          item.triangles = SlicedTriangles(item.rect, item.sprite->border, item.sprite->pixelSize,
                                           item.pixelsPerUnit / multiplier, image->fillCenter);
        } else {
          AddRect(item.triangles, item.rect, 0, 0, 1, 1);
        }
        // An image filled to 0 has no triangles.
        if (item.triangles.empty()) continue;
      } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
        item.caret = text == editedText;
        // An empty text still gets an item while it is edited, so the caret has a place.
        if (text->text.empty() && !item.caret) continue;
        item.text = text;
      } else {
        continue;  // a graphic kind nobody draws yet
      }
      items.push_back(std::move(item));
    }
  }
}

}  // namespace qd
