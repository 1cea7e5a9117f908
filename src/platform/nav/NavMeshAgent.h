#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace qd {

class NavMesh;
class NavigationSystem;
class World;

// Moves its object to a destination along the world's navigation mesh (NavigationSystem),
// in the navigation stage of the frame (after the frame ticks, by scaled time).
//
// With a mesh: the agent stands on it when a mesh point lies within 1.5 world units across and
// 2 up or down of its object; its path is the mesh's, round walls and switched-on obstacles,
// and it never leaves the mesh. A destination off the mesh becomes the nearest point on it;
// one it cannot reach becomes the nearest point it can. An agent off the mesh does not move
// and takes no destination until it is warped back on. When the mesh changes (a level comes
// or goes, an obstacle is switched) agents plan their paths again.
// Without a mesh (no floor in the world): every agent that is switched on stands on open
// ground and walks in a straight line.
class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;          // [world units per second] top speed along the path
  float acceleration = 8;      // [world units per second squared] also the braking rate
  float angularSpeed = 120;    // [degrees per second] turn toward the direction of travel
  float stoppingDistance = 0;  // [world units] the agent stops this short of the destination
  bool isStopped = false;      // true stops the agent at once; the path is kept
  bool updateRotation = true;  // turn the object to face where it moves
  bool autoBraking = true;     // slow down so as to stop at the destination
  // [world units] left along the path, as of the last move or SetDestination; 0 without a path.
  float remainingDistance = 0;

  NavMeshAgent();
  ~NavMeshAgent() override;

  static void Register();
  // Adds the navigation stage to `world` unless it has it; agents do so when they wake up.
  static void InstallStage(World& world);
  void Awake() override;
  void OnDisable() override;

  // False (and nothing changes) when the agent is disabled, its object inactive, or it stands
  // off the mesh.
  bool SetDestination(const Vector3& target);
  // [world units] where the path ends: the destination given, or the mesh point nearest it.
  Vector3 GetDestination() const { return destination; }
  bool HasPath() const { return hasPath; }
  void ResetPath();
  // Puts the object at `position` [world units] at once, dropping the path and the velocity;
  // with a mesh, at the nearest mesh point within reach (see above). False when that leaves it
  // off the mesh, the object then standing at `position`.
  bool Warp(const Vector3& position);
  Vector3 GetVelocity() const { return velocity; }  // [world units per second]
  void SetVelocity(const Vector3& value) { velocity = value; }
  // Switched on and standing on the mesh; without a mesh, switched on.
  bool IsOnNavMesh() const;

  // One navigation step of `dt` [seconds of scaled time].
  void Step(float dt);
  // Steps every live agent of the world (the navigation stage does so once a frame).
  static void StepAll(World& world);

 private:
  struct MeshState;  // where it stands on the mesh and the corners of its path

  NavigationSystem& System() const;
  NavMesh* CurrentMesh() const;
  void StepStraight(float dt);
  void StepOnMesh(NavMesh& mesh, float dt);
  // Catches up with a changed mesh, or with a move of the object made elsewhere.
  void Follow(NavMesh& mesh);
  void Snap(NavMesh& mesh, const Vector3& position);
  bool Plan(NavMesh& mesh, const Vector3& target);
  // Brings the corners ahead up to date.
  void Corners(NavMesh& mesh);
  float PathLength() const;
  void Place(const Vector3& position);
  void Turn(float dt);

  Vector3 destination;
  Vector3 velocity;
  bool hasPath = false;
  std::unique_ptr<MeshState> nav;
};

}  // namespace qd
