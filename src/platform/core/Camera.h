#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qd {

class World;

// A view into the world from its object: it looks along the object's forward axis (+z) with the
// object's up as screen up, over the whole of `world.screen`. Only the object's position and
// rotation enter the view; its scale does not. Screen points are pixels with the origin at the
// bottom left.
class Camera : public Component {
 public:
  // Values are flags: a renderer may be asked for several textures at once (3 = both).
  enum class DepthTextureMode : int32_t { None = 0, Depth = 1, DepthNormals = 2 };

  // A half line from a point [world units] along a unit direction.
  struct Ray {
    Vector3 origin;
    Vector3 direction;
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
  };

  float fieldOfView = 60;      // [degrees] vertical, perspective only
  float nearClipPlane = 0.3f;  // [world units] in front of the camera
  float farClipPlane = 1000;   // [world units] in front of the camera
  bool orthographic = false;
  float orthographicSize = 5;  // [world units] half the view's height, orthographic only
  DepthTextureMode depthTextureMode = DepthTextureMode::None;
  bool isMain = false;  // preferred by Main() over cameras not marked
  // [world units, along the camera's own right, up and forward] where the eye sits off the
  // object, for a shake (see CameraShake); views and screen points both use it.
  Vector3 shakeOffset;

  static void Register();

  // The main camera: the first live camera (enabled, on an object active in the hierarchy)
  // marked isMain, else the first live one; null when there is none.
  static Camera* Main(World& world);

  // Where the view is seen from: the object's position moved by shakeOffset [world units].
  Vector3 EyePosition() const;
  // Screen width over height; 1 for an empty screen.
  float Aspect() const;
  // x, y: where the point shows [pixels]; z: its depth in front of the camera along the view
  // axis [world units], negative behind it. A perspective point at depth 0 has no screen place:
  // x and y are then not finite.
  Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
  // The ray through a screen point [pixels], starting on the near plane.
  Ray ScreenPointToRay(const Vector2& screenPoint) const;

 private:
  // Half the view's width and height at depth 1 (perspective) or in world units (orthographic).
  Vector2 HalfExtent() const;
  Vector2 ScreenSize() const;
};

}  // namespace qd
