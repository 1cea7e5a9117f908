#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qd {

class Camera;
class Transform;

// A 4x4 matrix in column-major order (m[column * 4 + row]), the layout OpenGL reads. Points are
// columns: (a * b) applies b first.
struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& At(int row, int column) { return m[column * 4 + row]; }
  float At(int row, int column) const { return m[column * 4 + row]; }

  static Matrix4 Identity() { return {}; }
  static Matrix4 Translation(const Vector3& offset);
  static Matrix4 Rotation(const Quaternion& rotation);
  static Matrix4 Scale(const Vector3& factors);
  // Translation * Rotation * Scale.
  static Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  // Object space to world space, parent by parent, so a scaled parent of a turned child
  // shears as the object's own points do under Transform::TransformPoint.
  static Matrix4 ObjectToWorld(const Transform& transform);

  // World to the camera's own axes (x right, y up, z forward along the view) [world units].
  static Matrix4 View(const Camera& camera);
  // Camera axes to clip space: x, y and z in -1..1 inside the view (z -1 on the near plane),
  // matching Camera::WorldToScreenPoint once mapped to the screen.
  static Matrix4 Projection(const Camera& camera);

  friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
  // x, y, z after the divide by w (w is 1 for anything but a projection).
  Vector3 TransformPoint(const Vector3& point) const;
  // Only the upper 3x3 part: no translation, no divide.
  Vector3 TransformVector(const Vector3& vector) const;
  // The inverse transpose of the upper 3x3 part, for normals; identity when it is singular.
  Matrix4 NormalMatrix() const;
};

}  // namespace qd
