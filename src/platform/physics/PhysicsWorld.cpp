/*
 * Finds the trigger overlaps of a world once per step and tells both sides about them. A step
 * collects the live colliders with their shapes and bounds, sweeps them along x into a sorted pair
 * list, and compares that list with the last step's to tell enter from stay. The new list becomes
 * `touching` before any listener runs, so a Forget during delivery acts on the current overlaps.
 * Wake orders identify colliders throughout and give the pairs their order.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <utility>

#include "platform/core/Failure.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace qd {

PhysicsWorld& PhysicsWorld::For(World& world) {
  if (PhysicsWorld* existing = Find(world)) return *existing;
  PhysicsWorld* physics = &world.Context<PhysicsWorld>();
  // Added only when the context is new, since a second stage would step the physics twice per
  // tick.
  world.AddStage(FrameStage::PhysicsStep, [physics](World&) { physics->Step(); });
  return *physics;
}

PhysicsWorld* PhysicsWorld::Find(const World& world) { return world.FindContext<PhysicsWorld>(); }

Rigidbody* PhysicsWorld::FindBody(const Collider& collider) {
  // By the exact registered class rather than a cast: this runs for every collider on every
  // step, and a body class is not meant to be derived from.
  const TypeInfo* bodyType = &TypeOf<Rigidbody>();
  // The walk starts at the collider's own object, so the nearest body wins over one further up.
  for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->GetParent())
    for (const auto& component : t->GetObject().Components())
      if (component->type == bodyType && !component->destroyed) return static_cast<Rigidbody*>(component.get());
  return nullptr;
}

void PhysicsWorld::Add(Collider* collider) {
  // Order 0 means not yet joined, so adding a collider again neither lists it twice nor changes
  // its order.
  if (collider->wakeOrder != 0) return;
  collider->wakeOrder = ++woken;
  colliders.emplace_back(collider);
}

PhysicsWorld::Pair PhysicsWorld::MakePair(Collider* x, Collider* y) {
  if (y->wakeOrder < x->wakeOrder) std::swap(x, y);
  return {x->wakeOrder, y->wakeOrder, Ref<Collider>(x), Ref<Collider>(y)};
}

bool PhysicsWorld::Less(const Pair& x, const Pair& y) {
  return x.first != y.first ? x.first < y.first : x.second < y.second;
}

void PhysicsWorld::Forget(const Collider* collider) {
  const uint64_t order = collider->wakeOrder;
  // Erasing keeps the remaining pairs in order, which the binary searches on `touching` rely on.
  std::erase_if(touching, [order](const Pair& p) { return p.first == order || p.second == order; });
}

bool PhysicsWorld::IsOverlapping(const Collider& a, const Collider& b) const {
  // The references can stay empty because Less compares wake orders only.
  const Pair key{std::min(a.wakeOrder, b.wakeOrder), std::max(a.wakeOrder, b.wakeOrder), {}, {}};
  return std::binary_search(touching.begin(), touching.end(), key, &Less);
}

void PhysicsWorld::GatherProxies() {
  proxies.clear();
  bool sweep = false;
  for (const Ref<Collider>& ref : colliders) {
    Collider* collider = ref.Get();
    if (collider == nullptr) {
      sweep = true;
      continue;
    }
    if (!collider->IsActiveAndEnabled()) continue;
    Proxy proxy{collider, FindBody(*collider), collider->GetWorldShape(), {}, {}};
    proxy.shape.Bounds(proxy.min, proxy.max);
    proxies.push_back(proxy);
  }
  // Dead references are removed after the loop, as erasing inside it would upset the iteration.
  if (sweep) std::erase_if(colliders, [](const Ref<Collider>& ref) { return !ref; });
}

void PhysicsWorld::FindPairs() {
  spans.clear();
  for (size_t i = 0; i < proxies.size(); ++i) {
    const Proxy& p = proxies[i];
    spans.push_back({p.min.x, p.max.x, static_cast<uint32_t>(i), p.collider->isTrigger, p.body != nullptr});
  }
  std::sort(spans.begin(), spans.end(), [](const Span& x, const Span& y) { return x.minX < y.minX; });
  const size_t n = spans.size();
  nextBody.assign(n + 1, static_cast<uint32_t>(n));
  // Filled from the back, with one extra entry as the end mark: spans without, with and without a
  // body give 1, 1, 3, 3.
  for (size_t i = n; i-- > 0;) nextBody[i] = spans[i].body ? static_cast<uint32_t>(i) : nextBody[i + 1];
  current.clear();
  for (size_t i = 0; i < n; ++i) {
    const Span& sa = spans[i];
    // A body meets everything after it in reach; anything else only the bodies after it.
    for (size_t j = sa.body ? i + 1 : nextBody[i + 1]; j < n; j = sa.body ? j + 1 : nextBody[j + 1]) {
      const Span& sb = spans[j];
      // Spans are sorted by their low x, so once one starts beyond this one's end, all later ones
      // do too.
      if (sb.minX > sa.maxX) break;
      if (!sa.trigger && !sb.trigger) continue;
      const Proxy& a = proxies[sa.proxy];
      const Proxy& b = proxies[sb.proxy];
      // The loop lets no pair through without a body, so equal pointers here mean one shared body
      // and not two nulls.
      if (a.body == b.body) continue;
      // The sweep has already settled x, which leaves y and z to compare.
      if (a.max.y < b.min.y || b.max.y < a.min.y || a.max.z < b.min.z || b.max.z < a.min.z) continue;
      if (!WorldShape::Overlap(a.shape, b.shape)) continue;
      current.push_back(MakePair(a.collider, b.collider));
    }
  }
  // Sorted for the searches of the next step as well as for the order in which pairs are told.
  std::sort(current.begin(), current.end(), &Less);
}

void PhysicsWorld::Step() {
  GatherProxies();
  FindPairs();
  // Events are worked out before the swap, while `touching` still holds the last step's pairs, and
  // they are copies that a later Forget cannot disturb.
  events.clear();
  for (const Pair& pair : current)
    events.push_back({pair, !std::binary_search(touching.begin(), touching.end(), pair, &Less)});
  // From here on a collider switched off by a listener leaves `touching` (Forget).
  touching.swap(current);
  for (size_t i = 0; i < events.size(); ++i) {
    const Event& event = events[i];
    auto live = [&event] {
      Collider* a = event.pair.a.Get();
      Collider* b = event.pair.b.Get();
      return a != nullptr && b != nullptr && a->IsActiveAndEnabled() && b->IsActiveAndEnabled();
    };
    if (live()) Deliver(event.pair.a->BodyObject(), *event.pair.b, event.began);
    // Checked again because a listener on the first side may have switched off or destroyed either
    // collider.
    if (live()) Deliver(event.pair.b->BodyObject(), *event.pair.a, event.began);
  }
}

void PhysicsWorld::Deliver(Object& receiver, Collider& other, bool began) {
  // A snapshot: listeners may add components.
  listeners.clear();
  for (const auto& component : receiver.Components()) listeners.emplace_back(component.get());
  const Ref<Collider> otherRef(&other);
  const char* operation = began ? "OnTriggerEnter" : "OnTriggerStay";
  for (const Ref<Component>& ref : listeners) {
    Component* c = ref.Get();
    Collider* o = otherRef.Get();
    // Tested before every listener, since an earlier one may have destroyed the other collider or
    // deactivated the receiver; that ends the whole delivery.
    if (o == nullptr || !receiver.IsActiveInHierarchy()) return;
    if (c == nullptr || c->destroyed || !c->enabledCalled) continue;
    Failure::Guard(c->TypeName(), operation, [c, o, began] {
      if (began)
        c->OnTriggerEnter(*o);
      else
        c->OnTriggerStay(*o);
    });
  }
}

}  // namespace qd
