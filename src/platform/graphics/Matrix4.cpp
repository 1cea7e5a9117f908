/*
 * Builds the matrices that take a point from object space to clip space, and applies them to
 * points and directions. The right-hand factor acts first, so the full chain is Projection * View
 * * ObjectToWorld. The builders start from the identity that a fresh Matrix4 holds and set just
 * the entries that matter to them.
 */
#include "platform/graphics/Matrix4.h"

#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Transform.h"
#include "platform/math/MathUtil.h"

namespace qd {

Matrix4 Matrix4::Translation(const Vector3& offset) {
  Matrix4 r;
  r.At(0, 3) = offset.x;
  r.At(1, 3) = offset.y;
  r.At(2, 3) = offset.z;
  return r;
}

Matrix4 Matrix4::Rotation(const Quaternion& rotation) {
  // The columns are where the unit axes go.
  const Vector3 axes[3] = {rotation * Vector3::Right(), rotation * Vector3::Up(), rotation * Vector3::Forward()};
  Matrix4 r;
  for (int c = 0; c < 3; ++c) {
    r.At(0, c) = axes[c].x;
    r.At(1, c) = axes[c].y;
    r.At(2, c) = axes[c].z;
  }
  return r;
}

Matrix4 Matrix4::Scale(const Vector3& factors) {
  Matrix4 r;
  r.At(0, 0) = factors.x;
  r.At(1, 1) = factors.y;
  r.At(2, 2) = factors.z;
  return r;
}

Matrix4 Matrix4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  return Translation(position) * Rotation(rotation) * Scale(scale);
}

Matrix4 Matrix4::ObjectToWorld(const Transform& transform) {
  const Matrix4 local = TRS(transform.localPosition, transform.localRotation, transform.localScale);
  const Transform* parent = transform.GetParent();
  // The recursion ends at the object without a parent. The parent goes on the left so that the
  // child's own placement acts first.
  return parent != nullptr ? ObjectToWorld(*parent) * local : local;
}

Matrix4 Matrix4::View(const Camera& camera) {
  const Transform& view = camera.GetTransform();
  // Undoes the camera's placement in reverse: first the eye moves to the origin, then the turn is
  // taken back. The other order would subtract the eye position from points already turned.
  return Rotation(view.GetRotation().Inverse()) * Translation(-camera.EyePosition());
}

Matrix4 Matrix4::Projection(const Camera& camera) {
  const float n = camera.nearClipPlane;
  // Keeps f - n positive for the divisions below: a far plane at or before the near one is
  // replaced by one a unit beyond it.
  const float f = camera.farClipPlane > n ? camera.farClipPlane : n + 1;
  // For perspective this is the half height at depth 1, which the later divide by w scales with
  // depth; for orthographic it is the same at every depth.
  const float halfHeight =
      camera.orthographic ? camera.orthographicSize : std::tan(camera.fieldOfView * 0.5f * MathUtil::Deg2Rad);
  const float halfWidth = halfHeight * camera.Aspect();
  Matrix4 r;
  r.At(0, 0) = halfWidth != 0 ? 1 / halfWidth : 1;
  r.At(1, 1) = halfHeight != 0 ? 1 / halfHeight : 1;
  if (camera.orthographic) {
    // Depth is linear here: z = n gives (n - f) / (f - n) = -1 and z = f gives 1.
    r.At(2, 2) = 2 / (f - n);
    r.At(2, 3) = -(f + n) / (f - n);
    return r;
  }
  // The view looks along +z, so w is the depth itself.
  r.At(2, 2) = (f + n) / (f - n);
  // With n = 1 and f = 3 the two entries are 2 and -3, so z = 1 gives -1 / 1 = -1 and z = 3 gives
  // 3 / 3 = 1.
  r.At(2, 3) = -2 * f * n / (f - n);
  r.At(3, 2) = 1;
  // Clears the identity's 1, or w would be the depth plus one.
  r.At(3, 3) = 0;
  return r;
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  Matrix4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, col);
      r.At(row, col) = sum;
    }
  return r;
}

Vector3 Matrix4::TransformPoint(const Vector3& p) const {
  float out[4];
  for (int row = 0; row < 4; ++row) out[row] = At(row, 0) * p.x + At(row, 1) * p.y + At(row, 2) * p.z + At(row, 3);
  // A point level with the eye has w 0 under a perspective matrix and is left undivided. One
  // behind the eye has a negative w, which flips the signs of x and y.
  const float w = out[3] != 0 ? out[3] : 1;
  return {out[0] / w, out[1] / w, out[2] / w};
}

Vector3 Matrix4::TransformVector(const Vector3& v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4 Matrix4::NormalMatrix() const {
  auto a = [this](int r, int c) { return At(r, c); };
  const float det = a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) -
                    a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
                    a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
  Matrix4 r;
  if (std::fabs(det) < 1e-12f) return r;
  // The transpose of the inverse is the cofactor matrix over the determinant.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // Taking the indices cyclically builds the cofactor's sign in, so no alternating factor is
      // needed. Scale (2, 1, 1) has det 2 and gives a diagonal of 0.5, 1, 1: the results are not
      // unit length.
      const int r0 = (row + 1) % 3, r1 = (row + 2) % 3, c0 = (col + 1) % 3, c1 = (col + 2) % 3;
      r.At(row, col) = (a(r0, c0) * a(r1, c1) - a(r0, c1) * a(r1, c0)) / det;
    }
  return r;
}

}  // namespace qd
