#pragma once
#include <algorithm>
#include <cmath>
#include <functional>

#include "common/Recorder.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshWall.h"
#include "platform/nav/NavigationSystem.h"

namespace qd::test {

// A 20 x 20 floor quad around the origin at height 0, built in code, with helpers to add walls,
// obstacles and agents and to walk an agent while watching where it goes.
class NavTestLevel {
 public:
  NavTestLevel() {
    floor = world.CreateObject("Floor");
    NavMeshSurface* surface = floor->AddComponent<NavMeshSurface>();
    surface->size = {20, 0, 20};
  }

  // A wall of `size` standing on the floor with its middle at (x, z).
  NavMeshWall* AddWall(float x, float z, const Vector3& size) {
    Object* object = world.CreateObject("Wall");
    object->GetTransform().SetPosition({x, size.y / 2, z});
    NavMeshWall* wall = object->AddComponent<NavMeshWall>();
    wall->size = size;
    return wall;
  }

  // A pot: a box obstacle of `size` standing on the floor at (x, z).
  NavMeshObstacle* AddPot(float x, float z, const Vector3& size) {
    Object* object = world.CreateObject("Pot");
    object->GetTransform().SetPosition({x, size.y / 2, z});
    NavMeshObstacle* obstacle = object->AddComponent<NavMeshObstacle>();
    obstacle->size = size;
    return obstacle;
  }

  NavMeshAgent* AddAgent(const Vector3& at, float speed = 4, float acceleration = 40) {
    Object* object = world.CreateObject("Walker");
    NavMeshAgent* agent = object->AddComponent<NavMeshAgent>();
    agent->speed = speed;
    agent->acceleration = acceleration;
    agent->Warp(at);
    return agent;
  }

  // Steps until the agent stands still at the end of its path or `frames` run out; `watch` sees
  // every position on the way. Returns the frames taken.
  int Walk(NavMeshAgent& agent, int frames, const std::function<void(const Vector3&)>& watch = {}) {
    for (int i = 0; i < frames; ++i) {
      Step(world);
      if (watch) watch(agent.GetTransform().GetPosition());
      if (agent.remainingDistance <= agent.stoppingDistance + 0.001f && agent.GetVelocity().Magnitude() == 0)
        return i + 1;
    }
    return frames;
  }

  static float FlatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

  World world;
  Object* floor = nullptr;
};

// Seen from above: how far `p` is from the box of `size` around `middle` (0 inside it).
inline float GapFromAbove(const Vector3& p, const Vector3& middle, const Vector3& size) {
  return std::hypot(std::max(0.0f, std::fabs(p.x - middle.x) - size.x / 2),
                    std::max(0.0f, std::fabs(p.z - middle.z) - size.z / 2));
}

}  // namespace qd::test
