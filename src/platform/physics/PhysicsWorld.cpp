#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/core/Failure.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace qd {

namespace {

// Which worlds have physics. The entries only observe: a world's stage list owns its physics,
// so an entry of a world that is gone reads as expired, even if a new world later takes the
// same address.
std::vector<std::pair<const World*, std::weak_ptr<PhysicsWorld>>>& Table() {
  static std::vector<std::pair<const World*, std::weak_ptr<PhysicsWorld>>> table;
  return table;
}

}  // namespace

PhysicsWorld& PhysicsWorld::For(World& world) {
  if (PhysicsWorld* existing = Find(world)) return *existing;
  auto physics = std::make_shared<PhysicsWorld>();
  world.AddStage(FrameStage::PhysicsStep, [physics](World&) { physics->Step(); });
  Table().emplace_back(&world, physics);
  return *physics;
}

PhysicsWorld* PhysicsWorld::Find(const World& world) {
  auto& table = Table();
  std::erase_if(table, [](const auto& entry) { return entry.second.expired(); });
  for (auto& [owner, physics] : table)
    if (owner == &world) return physics.lock().get();
  return nullptr;
}

void PhysicsWorld::Add(Collider* collider) {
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
  std::erase_if(touching, [order](const Pair& p) { return p.first == order || p.second == order; });
}

bool PhysicsWorld::IsOverlapping(const Collider& a, const Collider& b) const {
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
    Proxy proxy{collider, collider->AttachedRigidbody(), collider->GetWorldShape(), {}, {}};
    proxy.shape.Bounds(proxy.min, proxy.max);
    proxies.push_back(proxy);
  }
  if (sweep) std::erase_if(colliders, [](const Ref<Collider>& ref) { return !ref; });
}

void PhysicsWorld::FindPairs() {
  order.resize(proxies.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [this](size_t x, size_t y) { return proxies[x].min.x < proxies[y].min.x; });
  current.clear();
  for (size_t i = 0; i < order.size(); ++i) {
    const Proxy& a = proxies[order[i]];
    for (size_t j = i + 1; j < order.size(); ++j) {
      const Proxy& b = proxies[order[j]];
      if (b.min.x > a.max.x) break;
      // Cheap filters first: most candidates are two bodiless or two solid colliders.
      if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
      if (a.body == nullptr && b.body == nullptr) continue;
      if (a.body == b.body) continue;
      if (a.max.y < b.min.y || b.max.y < a.min.y || a.max.z < b.min.z || b.max.z < a.min.z) continue;
      if (!WorldShape::Overlap(a.shape, b.shape)) continue;
      current.push_back(MakePair(a.collider, b.collider));
    }
  }
  std::sort(current.begin(), current.end(), &Less);
}

void PhysicsWorld::Step() {
  GatherProxies();
  FindPairs();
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
