/*
 * Registers a floor with the world's NavigationSystem and turns it into builder geometry when the
 * mesh is built. Waking adds it to the list; switching it on or off only reports a change.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavigationSystem.h"

namespace qd {

void NavMeshSurface::Register() {
  TypeBuilder<NavMeshSurface>("NavMeshSurface")
      .Field("center", &NavMeshSurface::center)
      .Field("size", &NavMeshSurface::size)
      .Field("triangles", &NavMeshSurface::triangles);
}

void NavMeshSurface::Awake() { NavigationSystem::For(GetWorld()).AddSurface(this); }

void NavMeshSurface::OnEnable() { NavigationSystem::For(GetWorld()).GeometryChanged(); }

void NavMeshSurface::OnDisable() { NavigationSystem::For(GetWorld()).GeometryChanged(); }

void NavMeshSurface::AddTo(NavMeshBuilder& builder) const {
  const Transform& transform = GetTransform();
  // Listed triangles win: center and size are then ignored.
  if (!triangles.empty()) {
    for (const NavTriangle& t : triangles)
      builder.AddFloorTriangle(transform.TransformPoint(t.a), transform.TransformPoint(t.b),
                               transform.TransformPoint(t.c));
    return;
  }
  const NavMeshBuilder::Box box = NavMeshBuilder::BoxCorners(transform, center, size);
  // A flat box would give its one plane twice plus four sides without area, so it becomes two
  // triangles that share the diagonal from 0 to 5.
  if (size.y != 0) {
    builder.AddFloorBox(box);
    return;
  }
  // The quad: corners 0, 1, 5, 4 go round the bottom face, which is the top one here.
  builder.AddFloorTriangle(box[0], box[1], box[5]);
  builder.AddFloorTriangle(box[0], box[5], box[4]);
}

}  // namespace qd
