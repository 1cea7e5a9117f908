/*
 * Stores only local values and works out world position, rotation and scale on demand by walking
 * up the parent chain. The world setters do the reverse, converting into the parent's space.
 * SetParent relinks both sides of the hierarchy first, then restores the world values if asked,
 * carries the scene over and refreshes the active state last, so lifecycle hooks see the finished
 * hierarchy.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace qd {

namespace {
// Divides per axis and gives 0 where the scale is 0, instead of infinity or NaN: (6, 4, 2) by (2,
// 0, 1) is (3, 0, 2).
Vector3 Divide(const Vector3& v, const Vector3& s) {
  auto safe = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}
}  // namespace

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // Scale, then rotation, then offset. Unrotated, with scale 2 and position x = 1, local x = 3
  // becomes 7.
  Vector3 inParent = localPosition + localRotation * Vector3::Scale(localScale, local);
  return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  // Undoes the outermost parent first, then each level's offset, rotation and scale in turn: x = 7
  // above goes back to (7 - 1) / 2 = 3.
  Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  return Divide(localRotation.Inverse() * (inParent - localPosition), localScale);
}

Vector3 Transform::GetPosition() const { return parent ? parent->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(const Vector3& position) {
  localPosition = parent ? parent->InverseTransformPoint(position) : position;
}

Quaternion Transform::GetRotation() const { return parent ? parent->GetRotation() * localRotation : localRotation; }

void Transform::SetRotation(const Quaternion& rotation) {
  // World rotation is parent * local, so the parent's inverse has to be applied on the left.
  localRotation = parent ? parent->GetRotation().Inverse() * rotation : rotation;
}

Vector3 Transform::GetLossyScale() const {
  // Multiplies per axis without regard to rotation, so it is inexact under a rotated object with
  // an unevenly scaled parent.
  return parent ? Vector3::Scale(parent->GetLossyScale(), localScale) : localScale;
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
  Vector3 forward = worldPoint - GetPosition();
  // A point at this very position gives no direction, so the rotation is kept.
  if (forward.SqrMagnitude() == 0) return;
  SetRotation(Quaternion::LookRotation(forward, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent) return;
  // IsChildOf counts the transform itself, so self-parenting is refused too. A loop would leave
  // the walks up the chain without an end.
  if (newParent != nullptr && newParent->IsChildOf(*this))
    throw std::invalid_argument("a transform cannot be parented under itself");
  // Read before relinking, because these getters go through the old parent.
  const Vector3 position = GetPosition();
  const Quaternion rotation = GetRotation();
  const Vector3 scale = GetLossyScale();
  if (parent != nullptr) std::erase(parent->children, this);
  parent = newParent;
  if (parent != nullptr) parent->children.push_back(this);
  owner->GetWorld().NoteStructureChange();
  if (worldPositionStays) {
    SetPosition(position);
    SetRotation(rotation);
    localScale = parent ? Divide(scale, parent->GetLossyScale()) : scale;
  }
  if (parent != nullptr && &parent->GetObject().GetScene() != &owner->GetScene())
    owner->MoveToScene(parent->GetObject().GetScene());
  owner->RefreshActive();
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) throw std::out_of_range("Transform child out of bounds");
  return *children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  // For "A/B" the first pass matches "A" and leaves "B". An empty path returns this transform.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* child : current->children)
      if (child->owner->name == name && !child->owner->IsDestroyed()) {
        // The first live match is final: with two children named "A", the second is not searched
        // even if only it has a "B".
        next = child;
        break;
      }
    if (next == nullptr) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  if (parent == nullptr) return 0;
  auto it = std::find(parent->children.begin(), parent->children.end(), this);
  return static_cast<int>(it - parent->children.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent == nullptr) return;
  auto& siblings = parent->children;
  std::erase(siblings, this);
  // Clamped after the erase, so the range counts the other siblings: among three children, index 5
  // becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  owner->GetWorld().NoteStructureChange();
}

void Transform::SetAsLastSibling() {
  if (parent != nullptr) SetSiblingIndex(static_cast<int>(parent->children.size()));
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent)
    if (t == &other) return true;
  return false;
}

}  // namespace qd
