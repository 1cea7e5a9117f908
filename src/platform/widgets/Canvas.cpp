/*
 * Works out a canvas's scale factor and the order in which widgets are drawn.
 * RootCanvasesInDrawOrder filters and sorts the root canvases, CollectGraphics walks one tree, and
 * GraphicsInDrawOrder joins the two. Nothing is cached here, so each call walks the trees again.
 */
#include "platform/widgets/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectTransform.h"

namespace qd {

void Canvas::Awake() {
  if (GetComponent<RectTransform>() == nullptr) GetObject().AddComponent<RectTransform>();
}

float Canvas::GetScaleFactor() const {
  float factor = scaleFactor;
  if (scaleMode == ScaleMode::ScaleWithScreenSize && referenceWidth > 0 && referenceHeight > 0) {
    const Screen& screen = GetWorld().screen;
    // Blending on a log scale keeps a screen twice as wide and half as tall at factor 1 for 0.5.
    const float logWidth = std::log2(static_cast<float>(screen.width) / referenceWidth);
    const float logHeight = std::log2(static_cast<float>(screen.height) / referenceHeight);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // A 1080 by 960 screen against 540 by 960 has logs 1 and 0: match 0 gives factor 2, match 1
    // gives 1, and 0.5 gives about 1.41.
    factor = std::exp2(logWidth + (logHeight - logWidth) * match);
  }
  // A screen side of zero makes its log infinite, which can end in zero or not-a-number here; 1
  // replaces those as well as a scaleFactor of zero or less.
  return std::isfinite(factor) && factor > 0 ? factor : 1.0f;
}

bool Canvas::IsRoot() const {
  // Starts at the parent, so the canvas does not count itself. A disabled canvas above still makes
  // this one nested.
  for (const Transform* t = GetTransform().GetParent(); t != nullptr; t = t->GetParent())
    if (t->GetObject().GetComponent<Canvas>() != nullptr) return false;
  return true;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(World& world) {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : world.FindObjectsOfType<Canvas>())
    if (canvas->IsActiveAndEnabled() && canvas->IsRoot()) roots.push_back(canvas);
  // The sort must be stable: canvases with equal sortingOrder keep the order in which the world
  // listed them.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

namespace {

void CollectFrom(const Object& object, const Canvas* root, std::vector<Graphic*>& out) {
  if (!object.IsActiveInHierarchy()) return;
  // The starting canvas is exempt from the enabled test, so callers decide whether to collect from
  // a disabled one.
  if (auto* nested = object.GetComponent<Canvas>(); nested != nullptr && nested != root && !nested->IsEnabled()) return;
  for (Graphic* graphic : object.GetComponents<Graphic>())
    if (graphic->IsEnabled()) out.push_back(graphic);
  for (Transform* child : object.GetTransform().Children()) CollectFrom(child->GetObject(), root, out);
}

}  // namespace

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const { CollectFrom(GetObject(), this, out); }

std::vector<Graphic*> Canvas::GraphicsInDrawOrder(World& world) {
  std::vector<Graphic*> out;
  for (Canvas* canvas : RootCanvasesInDrawOrder(world)) canvas->CollectGraphics(out);
  return out;
}

void Canvas::Register() {
  TypeBuilder<Canvas>("Canvas")
      .Field("renderMode", &Canvas::renderMode)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("scaleMode", &Canvas::scaleMode)
      .Field("referenceWidth", &Canvas::referenceWidth)
      .Field("referenceHeight", &Canvas::referenceHeight)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace qd
