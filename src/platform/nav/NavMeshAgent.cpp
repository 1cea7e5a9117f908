#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavigationSystem.h"

namespace qd {
namespace {

// How far from its object an agent finds the mesh to stand on [world units, half extents].
constexpr Vector3 snapReach{1.5f, 2, 1.5f};
// Where a destination is looked for first; farther off, the nearest point anywhere.
constexpr Vector3 destinationReach{2, 4, 2};
// A move of the object made elsewhere, beyond this [world units], puts the agent where it went.
constexpr float placeTolerance = 0.001f;
// How far off its straight way a step may land and still find the mesh under it [half extents].
constexpr Vector3 stepReach{0.5f, 1, 0.5f};
// A corner this near [world units] counts as passed.
constexpr float cornerPassed = 0.0001f;

Vector3 Flat(Vector3 v) {
  v.y = 0;
  return v;
}

}  // namespace

struct NavMeshAgent::MeshState {
  NavigationSystem* system = nullptr;
  uint64_t revision = std::numeric_limits<uint64_t>::max();  // of the mesh `at` is on
  bool onMesh = false;
  NavMesh::Point at;   // where the agent stands on the mesh
  NavMesh::Point end;  // where its path ends: the destination, or the nearest point it can reach
  bool placedKnown = false;
  Vector3 placed;     // where the agent last put its object, or found it
  Vector3 requested;  // the destination as given, for plans on a changed mesh
  // The path ahead from `at` (its straight corners, `at` first), valid while `cornersFresh`.
  std::vector<Vector3> corners;
  bool cornersFresh = false;
};

NavMeshAgent::NavMeshAgent() : nav(std::make_unique<MeshState>()) {}

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::Register() {
  TypeBuilder<NavMeshAgent>("NavMeshAgent")
      .Field("speed", &NavMeshAgent::speed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("isStopped", &NavMeshAgent::isStopped)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Op("ResetPath", &NavMeshAgent::ResetPath);
}

void NavMeshAgent::InstallStage(World& world) { NavigationSystem::For(world); }

void NavMeshAgent::Awake() { System().AddAgent(this); }

void NavMeshAgent::OnDisable() { velocity = Vector3::Zero(); }

NavigationSystem& NavMeshAgent::System() const {
  // The system outlives every component of its world: its stage goes after the objects.
  if (nav->system == nullptr) nav->system = &NavigationSystem::For(GetWorld());
  return *nav->system;
}

NavMesh* NavMeshAgent::CurrentMesh() const { return System().Mesh(); }

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!IsActiveAndEnabled()) return false;
  NavMesh* mesh = CurrentMesh();
  if (mesh == nullptr) {
    destination = target;
    nav->requested = target;
    hasPath = true;
    remainingDistance = Vector3::Distance(GetTransform().GetPosition(), target);
    return true;
  }
  Follow(*mesh);
  if (!nav->onMesh) return false;
  // Asked again for the same place (a chase of someone standing still): the path still holds.
  if (hasPath && target == nav->requested) return true;
  if (!Plan(*mesh, target)) return false;
  nav->requested = target;
  return true;
}

void NavMeshAgent::ResetPath() {
  hasPath = false;
  remainingDistance = 0;
  nav->corners.clear();
  nav->cornersFresh = false;
}

bool NavMeshAgent::Warp(const Vector3& position) {
  velocity = Vector3::Zero();
  ResetPath();
  NavMesh* mesh = CurrentMesh();
  if (mesh == nullptr) {
    GetTransform().SetPosition(position);
    return true;
  }
  Snap(*mesh, position);
  Place(nav->onMesh ? nav->at.position : position);
  return nav->onMesh;
}

bool NavMeshAgent::IsOnNavMesh() const {
  if (!IsActiveAndEnabled()) return false;
  NavMesh* mesh = CurrentMesh();
  if (mesh == nullptr) return true;
  const Vector3 position = GetTransform().GetPosition();
  if (nav->revision == System().Revision() && nav->placedKnown &&
      Vector3::Distance(position, nav->placed) <= placeTolerance)
    return nav->onMesh;
  NavMesh::Point point;
  return mesh->FindNearest(position, snapReach, point);
}

void NavMeshAgent::Follow(NavMesh& mesh) {
  const Vector3 position = GetTransform().GetPosition();
  const bool moved = !nav->placedKnown || Vector3::Distance(position, nav->placed) > placeTolerance;
  if (nav->revision == System().Revision() && !moved) return;
  Snap(mesh, position);
  nav->placed = position;
  nav->placedKnown = true;
  if (hasPath && (!nav->onMesh || !Plan(mesh, nav->requested))) {
    hasPath = false;
    remainingDistance = 0;
  }
}

void NavMeshAgent::Snap(NavMesh& mesh, const Vector3& position) {
  NavMesh::Point point;
  nav->onMesh = mesh.FindNearest(position, snapReach, point);
  nav->at = nav->onMesh ? point : NavMesh::Point{0, position};
  nav->revision = System().Revision();
  nav->cornersFresh = false;
}

bool NavMeshAgent::Plan(NavMesh& mesh, const Vector3& target) {
  NavMesh::Point end;
  if (!mesh.FindNearest(target, destinationReach, end) && !mesh.FindNearestAnywhere(target, end)) return false;
  std::vector<Vector3> corners;
  if (!mesh.FindPath(nav->at, end, corners)) return false;
  // Out of reach: the path ends at the reachable point nearest the destination.
  nav->end = end;
  if (Vector3::Distance(corners.back(), end.position) > placeTolerance &&
      !mesh.FindNearest(corners.back(), stepReach, nav->end))
    nav->end = {0, corners.back()};
  nav->corners = std::move(corners);
  nav->cornersFresh = true;
  destination = end.position;
  hasPath = true;
  remainingDistance = PathLength();
  return true;
}

void NavMeshAgent::Corners(NavMesh& mesh) {
  if (nav->cornersFresh) return;
  nav->cornersFresh = true;
  if (!mesh.FindPath(nav->at, nav->end, nav->corners)) nav->corners.assign(1, nav->at.position);
}

float NavMeshAgent::PathLength() const {
  Vector3 from = nav->at.position;
  float length = 0;
  for (const Vector3& corner : nav->corners) {
    length += Vector3::Distance(from, corner);
    from = corner;
  }
  return length;
}

void NavMeshAgent::Place(const Vector3& position) {
  GetTransform().SetPosition(position);
  nav->placed = GetTransform().GetPosition();
  nav->placedKnown = true;
}

void NavMeshAgent::Step(float dt) {
  if (dt <= 0) return;
  NavMesh* mesh = CurrentMesh();
  if (mesh == nullptr) {
    StepStraight(dt);
    return;
  }
  Follow(*mesh);
  if (!nav->onMesh) {
    velocity = Vector3::Zero();
    return;
  }
  StepOnMesh(*mesh, dt);
}

void NavMeshAgent::StepOnMesh(NavMesh& mesh, float dt) {
  if (isStopped) {
    velocity = Vector3::Zero();
    return;
  }
  const Vector3 position = nav->at.position;
  const float braking = std::max(acceleration, 0.0f);
  Vector3 desired = Vector3::Zero();
  float left = 0;
  if (hasPath) {
    Corners(mesh);
    remainingDistance = PathLength();
    left = remainingDistance - stoppingDistance;
    // The first corner not yet reached (the path starts where the agent stands).
    Vector3 toCorner = Vector3::Zero();
    for (const Vector3& corner : nav->corners)
      if (Flat(corner - position).Magnitude() > cornerPassed) {
        toCorner = Flat(corner - position);
        break;
      }
    if (left > 0 && toCorner.Magnitude() > Vector3::minLength) {
      float top = speed;
      // The speed from which braking at `acceleration` stops right at the end.
      if (autoBraking) top = std::min(top, std::sqrt(2 * braking * left));
      desired = toCorner.Normalized() * top;
    }
  }
  velocity = Vector3::MoveTowards(Flat(velocity), desired, braking * dt);
  Vector3 move = velocity * dt;
  if (hasPath && move.Magnitude() >= left) {
    // Arrived: never overshoot the end of the path.
    move = left > 0 ? move.Normalized() * left : Vector3::Zero();
    velocity = Vector3::Zero();
  }
  if (move.SqrMagnitude() > 0) {
    // The step lands on the mesh: on the surface under it, or, past an edge, the nearest
    // point of the mesh.
    NavMesh::Point landed;
    if (mesh.FindNearest(position + move, stepReach, landed)) nav->at = landed;
    nav->cornersFresh = false;
    const Vector3 walked = Flat(nav->at.position - position);
    // Held back by the edge of the mesh: the velocity is what it really walked.
    if (walked.Magnitude() + 0.0001f < move.Magnitude()) velocity = walked / dt;
    Place(nav->at.position);
    if (hasPath) {
      Corners(mesh);
      remainingDistance = PathLength();
    }
  }
  Turn(dt);
}

void NavMeshAgent::StepStraight(float dt) {
  Transform& transform = GetTransform();
  const Vector3 position = transform.GetPosition();
  Vector3 desired = Vector3::Zero();
  if (hasPath && !isStopped) {
    const Vector3 toTarget = destination - position;
    const float distance = toTarget.Magnitude();
    remainingDistance = distance;
    const float left = distance - stoppingDistance;
    if (left > 0) {
      float top = speed;
      if (autoBraking) top = std::min(top, std::sqrt(2 * std::max(acceleration, 0.0f) * left));
      desired = toTarget / distance * top;
    }
  }
  if (isStopped) velocity = Vector3::Zero();
  velocity = Vector3::MoveTowards(velocity, desired, std::max(acceleration, 0.0f) * dt);
  Vector3 move = velocity * dt;
  if (hasPath && !isStopped) {
    const float left = std::max(0.0f, Vector3::Distance(position, destination) - stoppingDistance);
    if (move.Magnitude() >= left) {
      move = left > 0 ? move.Normalized() * left : Vector3::Zero();
      velocity = Vector3::Zero();
    }
  }
  transform.SetPosition(position + move);
  if (hasPath) remainingDistance = Vector3::Distance(transform.GetPosition(), destination);
  Turn(dt);
}

void NavMeshAgent::Turn(float dt) {
  const Vector3 flat = Flat(velocity);
  if (!updateRotation || flat.Magnitude() <= Vector3::minLength) return;
  Transform& transform = GetTransform();
  const Quaternion facing = Quaternion::LookRotation(flat);
  transform.SetRotation(Quaternion::RotateTowards(transform.GetRotation(), facing, angularSpeed * dt));
}

void NavMeshAgent::StepAll(World& world) { NavigationSystem::For(world).Step(world); }

}  // namespace qd
