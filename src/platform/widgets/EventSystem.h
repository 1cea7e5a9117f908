#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace qd {

class Canvas;
class Graphic;
class Object;
class ScrollRect;
class Selectable;
class Slider;
class World;

// Turns the primary pointer into widget events. The current event system (the first live one
// in creation order) does the work in its own frame tick (step 5 of the frame, after input is
// sampled), so a click's handlers run during the frame ticks.
//
// A press goes to the topmost raycast target under the pointer: the last drawn live image or
// text whose rect holds the point, whose raycastTarget is set, whose canvas groups block
// raycasts and whose RectMask2D ancestors' rects all hold the point too (screen-space canvases only). The nearest live
// selectable on that object or its parents takes the press. A release over the same selectable clicks it when it is
// interactable; one that is not interactable swallows the click. Pressing on a scroll view and
// moving past dragThreshold scrolls it instead and cancels the click; a slider follows the pointer.
class EventSystem : public Component {
 public:
  float dragThreshold = 10;  // [pixels]

  static void Register();
  void Update() override;
  void OnDisable() override;

  // The first live (active and enabled) event system of the world in creation order, or null.
  static EventSystem* Current(World& world);

  // Live raycast targets under a screen point [pixels], topmost first.
  std::vector<Graphic*> RaycastAll(const Vector2& screenPoint) const;
  // Whether a raycast target lies under the pointer now.
  bool IsPointerOverWidget() const;

  // A press and release at a screen point, through the same steps as the pointer; true when
  // a selectable took the click.
  bool ClickAt(const Vector2& screenPoint);
  // ClickAt the centre of the object's rect; false when it has no rect or is inactive.
  bool Click(Object& object);

  Selectable* GetSelected() const;
  // Deselects the old one, selects the new one (null for none).
  void SetSelected(Selectable* selectable);

  // The nearest live selectable on the object or its parents.
  static Selectable* NearestSelectable(Object* object);

 private:
  struct Press {
    bool active = false;
    Vector2 start;
    Vector2 last;
    Ref<Selectable> selectable;
    Ref<Slider> slider;
    Ref<ScrollRect> scroll;
    bool dragging = false;
  };

  Object* TopmostAt(const Vector2& screenPoint) const;
  void PointerDown(Press& press, const Vector2& at);
  void PointerMove(Press& press, const Vector2& at);
  bool PointerUp(Press& press, const Vector2& at);
  void EndPress(Press& press);
  void SetHovered(Selectable* selectable);

  // The graphics of the screen-space canvases in draw order, as last collected: the tree rarely
  // changes between frames, while the pointer is tested against them every frame.
  struct DrawnGraphics {
    uint64_t version = ~uint64_t{0};  // the world's structure version when collected
    std::vector<Canvas*> roots;
    std::vector<Graphic*> graphics;
  };
  const std::vector<Graphic*>& Drawn() const;

  mutable DrawnGraphics drawn;
  Press pointer;
  Ref<Selectable> selected;
  Ref<Selectable> hovered;
  Vector2 lastPointer;
  // A pointer that moves without being held (a mouse) hovers; a lifted finger does not.
  bool hoverValid = false;
};

}  // namespace qd
