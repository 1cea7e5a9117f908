#pragma once
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qd {

class Object;

// Position, rotation and scale of an object relative to its parent, and the hierarchy.
// Positions are in world units, rotations in degrees where given as Euler angles.
class Transform {
 public:
  explicit Transform(Object& owner) : owner(&owner) {}

  Object& GetObject() const { return *owner; }

  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::One();

  Vector3 GetPosition() const;
  void SetPosition(const Vector3& position);
  Quaternion GetRotation() const;
  void SetRotation(const Quaternion& rotation);
  Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 GetLocalEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& degrees) { localRotation = Quaternion::Euler(degrees); }
  Vector3 GetLossyScale() const;

  Vector3 Forward() const { return GetRotation() * Vector3::Forward(); }
  Vector3 Right() const { return GetRotation() * Vector3::Right(); }
  Vector3 Up() const { return GetRotation() * Vector3::Up(); }
  void LookAt(const Vector3& worldPoint, const Vector3& up = Vector3::Up());

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return GetRotation() * local; }

  // Hierarchy. A child path is "A/B/C", each name matched among the direct children.
  Transform* GetParent() const { return parent; }
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children.size()); }
  Transform& GetChild(int index) const;  // throws std::out_of_range
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the sibling range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  const std::vector<Transform*>& Children() const { return children; }
  bool IsChildOf(const Transform& other) const;  // true for itself too

 private:
  friend class Object;
  friend class World;
  Object* owner;
  Transform* parent = nullptr;
  std::vector<Transform*> children;
};

}  // namespace qd
