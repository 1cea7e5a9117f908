/*
 * Registers a solid box with the world's NavigationSystem and hands it to the builder when the
 * mesh is built.
 */
#include "platform/nav/NavMeshWall.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavigationSystem.h"

namespace qd {

void NavMeshWall::Register() {
  TypeBuilder<NavMeshWall>("NavMeshWall").Field("center", &NavMeshWall::center).Field("size", &NavMeshWall::size);
}

void NavMeshWall::Awake() { NavigationSystem::For(GetWorld()).AddWall(this); }

void NavMeshWall::OnEnable() { NavigationSystem::For(GetWorld()).GeometryChanged(); }

void NavMeshWall::OnDisable() { NavigationSystem::For(GetWorld()).GeometryChanged(); }

// Reads the object's transform as it stands now and does not look at the enabled state; Rebuild
// skips walls that are switched off.
void NavMeshWall::AddTo(NavMeshBuilder& builder) const {
  builder.AddWallBox(NavMeshBuilder::BoxCorners(GetTransform(), center, size));
}

}  // namespace qd
