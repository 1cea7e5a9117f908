#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace qd {

class World;

// Moves its object toward a destination. For now the path is a straight line over open
// ground; a later navigation mesh replaces the route, not this interface. Agents move in the
// navigation stage of the frame (after the frame ticks, on scaled time).
class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;           // [world units per second] top speed along the path
  float acceleration = 8;       // [world units per second squared] also the braking rate
  float angularSpeed = 120;     // [degrees per second] turn toward the direction of travel
  float stoppingDistance = 0;   // [world units] the agent stops this short of the destination
  bool isStopped = false;       // true brakes the agent; the path is kept
  bool updateRotation = true;   // turn the object to face where it moves
  bool autoBraking = true;      // slow down so as to stop at the destination
  // [world units] left along the path, as of the last move or SetDestination; 0 without a path.
  float remainingDistance = 0;

  static void Register();
  // Adds the navigation stage to `world` unless it has it; agents do so when they wake up.
  static void InstallStage(World& world);
  void Awake() override;
  void OnDisable() override;

  // False (and nothing changes) when the agent is disabled or its object inactive.
  bool SetDestination(const Vector3& target);
  Vector3 GetDestination() const { return destination; }
  bool HasPath() const { return hasPath; }
  void ResetPath();
  // Puts the object at `position` [world units] at once, dropping the path and the velocity.
  bool Warp(const Vector3& position);
  Vector3 GetVelocity() const { return velocity; }  // [world units per second]
  void SetVelocity(const Vector3& value) { velocity = value; }
  // Without a navigation mesh every live agent stands on open ground.
  bool IsOnNavMesh() const;

  // One navigation step of `dt` [seconds of scaled time].
  void Step(float dt);
  // Steps every live agent of the world.
  static void StepAll(World& world);

 private:
  Vector3 destination;
  Vector3 velocity;
  bool hasPath = false;
};

}  // namespace qd
