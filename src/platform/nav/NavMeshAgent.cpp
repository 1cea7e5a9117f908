#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/math/Quaternion.h"

namespace qd {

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

void NavMeshAgent::InstallStage(World& world) {
  // Which worlds have the stage. The token lives inside the stage, so an entry of a world that
  // is gone reads as expired, even if a new world later takes the same address.
  static std::vector<std::pair<const World*, std::weak_ptr<int>>> installed;
  std::erase_if(installed, [](const auto& entry) { return entry.second.expired(); });
  for (const auto& [owner, token] : installed)
    if (owner == &world) return;
  auto token = std::make_shared<int>(0);
  world.AddStage(FrameStage::AfterTicks, [token](World& w) { StepAll(w); });
  installed.emplace_back(&world, token);
}

void NavMeshAgent::Awake() { InstallStage(GetWorld()); }

void NavMeshAgent::OnDisable() { velocity = Vector3::Zero(); }

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!IsActiveAndEnabled()) return false;
  destination = target;
  hasPath = true;
  remainingDistance = Vector3::Distance(GetTransform().GetPosition(), target);
  return true;
}

void NavMeshAgent::ResetPath() {
  hasPath = false;
  remainingDistance = 0;
}

bool NavMeshAgent::Warp(const Vector3& position) {
  GetTransform().SetPosition(position);
  velocity = Vector3::Zero();
  ResetPath();
  return true;
}

bool NavMeshAgent::IsOnNavMesh() const { return IsActiveAndEnabled(); }

void NavMeshAgent::Step(float dt) {
  if (dt <= 0) return;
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
      // The speed from which braking at `acceleration` stops right at the end.
      if (autoBraking) top = std::min(top, std::sqrt(2 * std::max(acceleration, 0.0f) * left));
      desired = toTarget / distance * top;
    }
  }
  velocity = Vector3::MoveTowards(velocity, desired, std::max(acceleration, 0.0f) * dt);
  Vector3 move = velocity * dt;
  if (hasPath && !isStopped) {
    const float left = std::max(0.0f, Vector3::Distance(position, destination) - stoppingDistance);
    if (move.Magnitude() >= left) {
      // Arrived: never overshoot the end of the path.
      move = left > 0 ? move.Normalized() * left : Vector3::Zero();
      velocity = Vector3::Zero();
    }
  }
  transform.SetPosition(position + move);
  if (hasPath) remainingDistance = Vector3::Distance(transform.GetPosition(), destination);

  Vector3 flat{velocity.x, 0, velocity.z};
  if (updateRotation && flat.Magnitude() > Vector3::minLength) {
    const Quaternion facing = Quaternion::LookRotation(flat);
    transform.SetRotation(Quaternion::RotateTowards(transform.GetRotation(), facing, angularSpeed * dt));
  }
}

void NavMeshAgent::StepAll(World& world) {
  const float dt = world.time.deltaTime;
  for (NavMeshAgent* agent : world.FindObjectsOfType<NavMeshAgent>())
    if (agent->IsActiveAndEnabled()) agent->Step(dt);
}

}  // namespace qd
