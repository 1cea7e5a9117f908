#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace qd {

class Graphic;
class World;

// The root of a widget tree. A screen-space overlay canvas covers the screen: its rect is the
// screen divided by the scale factor, so children are laid out in reference units. A canvas
// under another canvas is only a part of that one's tree.
class Canvas : public Component {
 public:
  enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, WorldSpace = 2 };
  // ConstantPixelSize uses scaleFactor as it is; ScaleWithScreenSize derives the factor from
  // the screen against the reference resolution.
  enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  float scaleFactor = 1;  // screen pixels per canvas unit, in ConstantPixelSize mode
  ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
  float referenceWidth = 540;   // [canvas units]
  float referenceHeight = 960;  // [canvas units]
  // 0 follows the screen width, 1 the height, between blends them (on a log scale).
  float matchWidthOrHeight = 0;
  // Higher draws later, so on top; ties keep creation order.
  int32_t sortingOrder = 0;

  static void Register();
  void Awake() override;

  // Screen pixels per canvas unit in effect now; never zero or negative (1 instead).
  float GetScaleFactor() const;
  // True when no ancestor holds a Canvas.
  bool IsRoot() const;

  // Root canvases that are live (active and enabled), in drawing order: by sortingOrder, then
  // creation order.
  static std::vector<Canvas*> RootCanvasesInDrawOrder(World& world);
  // Live graphics of this canvas' tree in drawing order: depth first, a parent before its
  // children, later siblings after earlier ones. A disabled nested canvas hides its subtree.
  void CollectGraphics(std::vector<Graphic*>& out) const;
  // Every live graphic of every root canvas, in drawing order (the last one is on top).
  static std::vector<Graphic*> GraphicsInDrawOrder(World& world);
};

}  // namespace qd
