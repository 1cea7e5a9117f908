#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/WorldShape.h"

namespace qd {

class Collider;
class Component;
class Object;
class Rigidbody;
class World;

// The trigger overlaps of one world. The first collider to wake in a world makes its
// PhysicsWorld (a context of the world, so it ends with it), which adds itself to the world's
// physics stage (frame step 4: once per 0.02 s of scaled time).
//
// Each step takes every collider that is switched on and whose object is active in the
// hierarchy, and finds the pairs that overlap where at least one collider is a trigger and at
// least one side has a Rigidbody (two colliders of one body never pair). For each such pair:
// OnTriggerEnter on the step the overlap begins, OnTriggerStay on each later step while it
// lasts. Each side hears it on every enabled component of its body object (the attached
// Rigidbody's object, else the collider's own object), with the other side's collider as the
// argument. Pairs are told in the order their colliders woke (by the earlier one, then the
// later one), and the earlier-woken side hears first. A collider switched off, or on an
// inactive object, leaves its overlaps, so coming back while overlapping begins them again.
// There is no exit notification.
//
// Candidate pairs come from a sweep and prune along x that, since a pair needs a body, walks
// from a bodiless collider to the bodies in its reach only; only candidates get the exact test.
class PhysicsWorld {
 public:
  // The physics of `world`, made (and its stage added) on first use.
  static PhysicsWorld& For(World& world);
  // Null while no collider has woken in `world`.
  static PhysicsWorld* Find(const World& world);

  void Add(Collider* collider);
  // Drops every overlap `collider` is part of (it is being switched off).
  void Forget(const Collider* collider);
  // One fixed step: finds the overlaps and sends enter and stay.
  void Step();

  // The Rigidbody on the collider's object or its nearest parent (Collider::AttachedRigidbody).
  static Rigidbody* FindBody(const Collider& collider);

  size_t ColliderCount() const { return colliders.size(); }
  // Overlapping pairs (that report) as of the last step.
  size_t OverlapCount() const { return touching.size(); }
  bool IsOverlapping(const Collider& a, const Collider& b) const;

 private:
  struct Proxy {
    Collider* collider;
    Rigidbody* body;
    WorldShape shape;
    Vector3 min;
    Vector3 max;
  };
  // One overlap, the earlier-woken collider first.
  struct Pair {
    uint64_t first;  // wake orders
    uint64_t second;
    Ref<Collider> a;
    Ref<Collider> b;
  };
  struct Event {
    Pair pair;
    bool began;
  };

  static Pair MakePair(Collider* x, Collider* y);
  static bool Less(const Pair& x, const Pair& y);
  void GatherProxies();
  void FindPairs();
  void Deliver(Object& receiver, Collider& other, bool began);

  std::vector<Ref<Collider>> colliders;
  // What the sweep reads, kept small so the scan stays in cache: the x interval and the filters.
  struct Span {
    float minX;
    float maxX;
    uint32_t proxy;
    bool trigger;
    bool body;
  };

  std::vector<Proxy> proxies;
  std::vector<Span> spans;         // sorted by minX
  std::vector<uint32_t> nextBody;  // per span: the first span at or after it that has a body
  std::vector<Pair> current;
  std::vector<Pair> touching;  // sorted by Less
  std::vector<Event> events;
  std::vector<Ref<Component>> listeners;
  uint64_t woken = 0;
};

}  // namespace qd
