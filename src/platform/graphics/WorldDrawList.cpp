#include "platform/graphics/WorldDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshWall.h"

namespace qd {

namespace {

bool Live(const Component& component) { return component.IsActiveAndEnabled() && !component.IsDestroyed(); }

// The object's NavGeometry colour: the first such renderer's, whether it is enabled or not
// (a disabled one hides the floors), or none.
const MeshRenderer* NavGeometryRenderer(const Object& object) {
  for (const MeshRenderer* renderer : object.GetComponents<MeshRenderer>())
    if (renderer->shape == MeshRenderer::Shape::NavGeometry) return renderer;
  return nullptr;
}

}  // namespace

void WorldDrawList::Build(const World& world) {
  items.clear();
  for (Component* component : world.AllComponents()) {
    if (!Live(*component)) continue;
    const Object& object = component->GetObject();
    if (auto* renderer = dynamic_cast<const MeshRenderer*>(component)) {
      if (renderer->shape == MeshRenderer::Shape::NavGeometry) continue;  // drawn with its floors and walls
      Item item;
      item.color = renderer->color;
      Vector3 size = renderer->size;
      switch (renderer->shape) {
        case MeshRenderer::Shape::Box: item.mesh = Mesh::Box; break;
        case MeshRenderer::Shape::Sphere: item.mesh = Mesh::Sphere; break;
        case MeshRenderer::Shape::Cylinder: item.mesh = Mesh::Cylinder; break;
        case MeshRenderer::Shape::Quad:
          item.mesh = Mesh::Quad;
          size.y = 1;
          break;
        case MeshRenderer::Shape::Capsule: {
          item.mesh = Mesh::Capsule;
          const float diameter = std::fabs(size.x);
          // Rounded to a hundredth so a renderer keeps few capsule meshes.
          item.capsuleRatio = diameter > 0 ? std::max(1.0f, std::round(std::fabs(size.y) / diameter * 100) / 100) : 1.0f;
          size.y = diameter;  // the mesh already has the height ratio
          break;
        }
        default: continue;  // a number no shape has
      }
      item.model = Matrix4::ObjectToWorld(object.GetTransform()) * Matrix4::Translation(renderer->center) * Matrix4::Scale(size);
      items.push_back(item);
      continue;
    }
    const auto* surface = dynamic_cast<const NavMeshSurface*>(component);
    const auto* wall = surface == nullptr ? dynamic_cast<const NavMeshWall*>(component) : nullptr;
    if (surface == nullptr && wall == nullptr) continue;
    Item item;
    item.color = surface != nullptr ? defaultFloorColor : defaultWallColor;
    if (const MeshRenderer* look = NavGeometryRenderer(object)) {
      if (!Live(*look)) continue;
      item.color = look->color;
    }
    const Matrix4 toWorld = Matrix4::ObjectToWorld(object.GetTransform());
    if (wall != nullptr) {
      item.model = toWorld * Matrix4::Translation(wall->center) * Matrix4::Scale(wall->size);
    } else if (!surface->triangles.empty()) {
      item.mesh = Mesh::FloorTriangles;
      item.surface = const_cast<NavMeshSurface*>(surface);
      item.model = toWorld;
    } else if (surface->size.y == 0) {
      item.mesh = Mesh::Quad;
      item.model = toWorld * Matrix4::Translation(surface->center) * Matrix4::Scale({surface->size.x, 1, surface->size.z});
    } else {
      item.model = toWorld * Matrix4::Translation(surface->center) * Matrix4::Scale(surface->size);
    }
    items.push_back(item);
  }
}

}  // namespace qd
