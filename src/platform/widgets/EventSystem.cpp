/*
 * Turns pointer input into presses, drags, clicks, selection and hover on widgets. Update feeds
 * PointerDown, PointerMove and PointerUp, which share a Press record of what was hit, while
 * ClickAt runs down and up with a Press of its own. To find a target, RaycastAll lists the
 * graphics under a point, topmost first, and NearestSelectable climbs from the first one through
 * its parents.
 */
#include "platform/widgets/EventSystem.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectMask2D.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Slider.h"

namespace qd {

EventSystem* EventSystem::Current(World& world) {
  // With several live systems the first one listed wins, and Update does nothing on the others.
  for (Component* c : world.ComponentsOfType<EventSystem>())
    if (auto* system = static_cast<EventSystem*>(c); system->IsActiveAndEnabled()) return system;
  return nullptr;
}

const std::vector<Graphic*>& EventSystem::Drawn() const {
  World& world = GetWorld();
  std::vector<Canvas*> roots = Canvas::RootCanvasesInDrawOrder(world);
  std::erase_if(roots, [](const Canvas* c) { return c->renderMode != Canvas::RenderMode::ScreenSpaceOverlay; });
  // The version alone is not enough: sortingOrder and renderMode are plain fields that can change
  // without touching it, so the fresh root list is compared too. The returned reference shows new
  // contents after a later rebuild.
  if (drawn.version == world.StructureVersion() && drawn.roots == roots) return drawn.graphics;
  drawn.version = world.StructureVersion();
  drawn.roots = std::move(roots);
  drawn.graphics.clear();
  for (Canvas* canvas : drawn.roots) canvas->CollectGraphics(drawn.graphics);
  return drawn.graphics;
}

std::vector<Graphic*> EventSystem::RaycastAll(const Vector2& screenPoint) const {
  const std::vector<Graphic*>& graphics = Drawn();
  std::vector<Graphic*> hits;
  // Drawing order runs from back to front, so the reverse walk puts the topmost hit first.
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    Graphic* g = *it;
    if (!g->raycastTarget || !g->GetWorldRect().Contains(screenPoint)) continue;
    // Outside its masks the graphic is not drawn, so it cannot be hit there either.
    if (const auto clip = RectMask2D::ClipFor(g->GetObject()); clip && !clip->Contains(screenPoint)) continue;
    if (CanvasGroup::BlocksRaycastsInHierarchy(g->GetObject())) hits.push_back(g);
  }
  return hits;
}

Object* EventSystem::TopmostAt(const Vector2& screenPoint) const {
  std::vector<Graphic*> hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : &hits.front()->GetObject();
}

bool EventSystem::IsPointerOverWidget() const { return TopmostAt(GetWorld().input.PointerPosition()) != nullptr; }

Selectable* EventSystem::NearestSelectable(Object* object) {
  for (const Transform* t = object != nullptr ? &object->GetTransform() : nullptr; t != nullptr; t = t->GetParent())
    for (Selectable* s : t->GetObject().GetComponents<Selectable>())
      if (s->IsActiveAndEnabled()) return s;
  return nullptr;
}

Selectable* EventSystem::GetSelected() const { return selected.Get(); }

void EventSystem::SetSelected(Selectable* selectable) {
  Selectable* old = selected.Get();
  if (old == selectable) return;
  // Stored before the callbacks run, so OnDeselect and OnSelect already see the new selection
  // through GetSelected.
  selected = selectable;
  if (old != nullptr) {
    old->selected = false;
    old->OnDeselect();
  }
  if (selectable != nullptr) {
    selectable->selected = true;
    selectable->OnSelect();
  }
}

void EventSystem::SetHovered(Selectable* selectable) {
  Selectable* old = hovered.Get();
  if (old == selectable) return;
  if (old != nullptr) old->pointerInside = false;
  hovered = selectable;
  if (selectable != nullptr) selectable->pointerInside = true;
}

void EventSystem::PointerDown(Press& press, const Vector2& at) {
  // Lets go of a press that never got its release, so its widget does not stay held down.
  EndPress(press);
  press.active = true;
  press.start = press.last = at;
  Object* target = TopmostAt(at);
  Selectable* selectable = NearestSelectable(target);
  press.selectable = selectable;
  // Pressing empty space or a widget that is not interactable clears the selection.
  SetSelected(selectable != nullptr && selectable->IsInteractable() ? selectable : nullptr);
  if (selectable != nullptr) selectable->pointerDown = true;
  // The nearer of a slider and a scroll view takes the drag.
  for (const Transform* t = target != nullptr ? &target->GetTransform() : nullptr; t != nullptr; t = t->GetParent()) {
    if (auto* slider = t->GetObject().GetComponent<Slider>(); slider != nullptr && slider->IsActiveAndEnabled()) {
      press.slider = slider;
      break;
    }
    if (auto* scroll = t->GetObject().GetComponent<ScrollRect>(); scroll != nullptr && scroll->IsActiveAndEnabled()) {
      press.scroll = scroll;
      break;
    }
  }
  if (Slider* slider = press.slider.Get()) slider->OnPointerDown(at);
}

void EventSystem::PointerMove(Press& press, const Vector2& at) {
  if (!press.active || at == press.last) return;
  if (Slider* slider = press.slider.Get()) slider->OnDrag(at);
  if (ScrollRect* scroll = press.scroll.Get()) {
    // Distance is measured from the start, so small steps add up. With a threshold of 10, two
    // moves of 6 pixels in one direction start the drag at 12, and only the second 6 are scrolled.
    if (!press.dragging && Vector2::Distance(at, press.start) >= dragThreshold) {
      // Scrolling takes over: the press no longer makes a click.
      press.dragging = true;
      if (Selectable* s = press.selectable.Get()) s->pointerDown = false;
      press.selectable.Reset();
    }
    if (press.dragging) scroll->ScrollBy(at - press.last);
  }
  press.last = at;
}

bool EventSystem::PointerUp(Press& press, const Vector2& at) {
  if (!press.active) return false;
  // The release point counts as a last move first: it can still turn the press into a scroll,
  // which then gives no click.
  PointerMove(press, at);
  Selectable* pressed = press.selectable.Get();
  // Worked out before EndPress, which wipes the record. The press ends before OnClick, so a
  // handler finds pointerDown already false.
  const bool sameTarget = pressed != nullptr && NearestSelectable(TopmostAt(at)) == pressed;
  EndPress(press);
  if (!sameTarget || !pressed->IsInteractable()) return false;
  pressed->OnClick();
  return true;
}

void EventSystem::EndPress(Press& press) {
  if (Selectable* s = press.selectable.Get()) s->pointerDown = false;
  press = Press{};
}

bool EventSystem::ClickAt(const Vector2& screenPoint) {
  Press press;
  PointerDown(press, screenPoint);
  return PointerUp(press, screenPoint);
}

bool EventSystem::Click(Object& object) {
  auto* rect = object.GetComponent<RectTransform>();
  if (rect == nullptr || !object.IsActiveInHierarchy()) return false;
  // The click lands on whatever is topmost at the centre, so a widget covering that point receives
  // it instead of `object`.
  return ClickAt(rect->GetWorldRect().Center());
}

void EventSystem::Update() {
  World& world = GetWorld();
  if (Current(world) != this) return;
  const Input& input = world.input;
  const Vector2 at = input.PointerPosition();
  // Down, move, up in this order lets a press and release reported in the same frame still make a
  // click.
  if (input.GetPointerDown()) PointerDown(pointer, at);
  if (input.GetPointer()) PointerMove(pointer, at);
  if (input.GetPointerUp()) PointerUp(pointer, at);

  // After a release the hover stays off until the pointer moves without being held, so a lifted
  // finger leaves no widget highlighted.
  if (input.GetPointerUp())
    hoverValid = false;
  else if (!input.GetPointer() && !(at == lastPointer))
    hoverValid = true;
  lastPointer = at;
  SetHovered(input.GetPointer() || hoverValid ? NearestSelectable(TopmostAt(at)) : nullptr);
}

void EventSystem::OnDisable() {
  // Clears pointerDown and pointerInside on the widgets involved, since Update may not run again
  // to do it. The selection is kept.
  EndPress(pointer);
  SetHovered(nullptr);
  hoverValid = false;
}

void EventSystem::Register() {
  TypeBuilder<EventSystem>("EventSystem").Field("dragThreshold", &EventSystem::dragThreshold);
}

}  // namespace qd
