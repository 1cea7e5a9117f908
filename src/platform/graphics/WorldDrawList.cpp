/*
 * Collects what a renderer has to draw from the world's components in one pass. Build first takes
 * the camera's place and axes into a Viewer, because sprite directions and depths depend on them.
 * Each live component then adds at most one entry: a light, a sprite or emitter, or a shape.
 * Floors and walls take their look from a NavGeometry renderer on the same object, which adds no
 * entry itself. The sprites are sorted at the end, once all are known; shapes and lights keep the
 * order of the world's components.
 */
#include "platform/graphics/WorldDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleEmitter.h"
#include "platform/graphics/PointLight.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshWall.h"

namespace qd {

namespace {

bool Live(const Component& component) { return component.IsActiveAndEnabled() && !component.IsDestroyed(); }

// The object's NavGeometry colour: the first such renderer's, whether it is enabled or not
// (a disabled one hides the floors), or none.
const MeshRenderer* NavGeometryRenderer(const Object& object) {
  // A disabled renderer has to be returned too: Build then leaves the floor out, while null makes
  // it use the default colours.
  for (const MeshRenderer* renderer : object.GetComponents<MeshRenderer>())
    if (renderer->shape == MeshRenderer::Shape::NavGeometry) return renderer;
  return nullptr;
}

// Where the camera is and which way it looks, as billboards need them.
struct Viewer {
  // The defaults serve when there is no camera: a view along +z without perspective.
  Vector3 position;
  Vector3 forward = Vector3::Forward();
  Vector3 right = Vector3::Right();
  Vector3 up = Vector3::Up();
  bool perspective = false;
};

// Dropping the height keeps an upright picture's normal level, so the picture does not lean.
Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }

// The picture's right and up axes and its facing normal (towards the viewer), all unit length.
void BillboardAxes(const Viewer& viewer, SpriteRenderer::Facing facing, const Vector3& at, Vector3& right, Vector3& up,
                   Vector3& normal) {
  if (facing == SpriteRenderer::Facing::Ground) {
    right = Vector3::Right();
    up = Vector3::Forward();
    normal = Vector3::Up();
    return;
  }
  if (facing == SpriteRenderer::Facing::Full) {
    right = viewer.right;
    up = viewer.up;
    normal = viewer.forward * -1.0f;
    return;
  }
  up = Vector3::Up();
  // Towards the camera itself when it has a place to look from, else against its view; a camera
  // looking straight down sees the picture's top towards its own up.
  normal = viewer.perspective ? Flat(viewer.position - at) : Vector3::Zero();
  // Each fallback is tried only when the one before is shorter than 0.0001, too short for a steady
  // direction: first the view reversed, then the camera's up reversed, last a fixed axis.
  if (normal.SqrMagnitude() < 1e-8f) normal = Flat(viewer.forward * -1.0f);
  if (normal.SqrMagnitude() < 1e-8f) normal = Flat(viewer.up * -1.0f);
  if (normal.SqrMagnitude() < 1e-8f) normal = Vector3::Back();
  normal = normal.Normalized();
  // The order of the factors matters: swapped, the picture would be mirrored. The result has unit
  // length, as both factors do and they are perpendicular.
  right = Vector3::Cross(normal, up);
}

WorldDrawList::SpriteItem SpriteItemFor(const SpriteRenderer& renderer, const Viewer& viewer) {
  const Transform& transform = renderer.GetObject().GetTransform();
  const Vector3 at = transform.GetPosition();
  const Vector3 scale = transform.GetLossyScale();
  const float width = renderer.size.x * scale.x, height = renderer.size.y * scale.y;
  Vector3 right, up, normal;
  BillboardAxes(viewer, renderer.facing, at, right, up, normal);
  const Vector3 across = right * width, along = up * height;
  // With pivot (0.5, 0) and width 2 the corner lies 1 to the left of the object, at its own
  // height.
  const Vector3 corner = at - across * renderer.pivot.x - along * renderer.pivot.y;  // bottom left on screen
  WorldDrawList::SpriteItem item;
  item.sprite = renderer.sprite.Get();
  item.color = renderer.color;
  item.ground = renderer.facing == SpriteRenderer::Facing::Ground;
  const Vector3 u = renderer.flipX ? across * -1.0f : across;
  // A flipped picture starts at the right edge and runs back, so it covers the same area as an
  // unflipped one.
  const Vector3 origin = renderer.flipX ? corner + across : corner;
  // The columns are u, v, normal and origin, so a point (u, v, 0) of the unit square lands at
  // origin + u * width axis + v * height axis.
  for (int row = 0; row < 3; ++row) {
    const auto axis = [row](const Vector3& v) { return row == 0 ? v.x : row == 1 ? v.y : v.z; };
    item.model.At(row, 0) = axis(u);
    item.model.At(row, 1) = axis(along);
    item.model.At(row, 2) = axis(normal);
    item.model.At(row, 3) = axis(origin);
  }
  // Measured at the picture's middle, so neither pivot nor flip shifts it in the drawing order. It
  // is negative behind the viewer.
  item.depth = Vector3::Dot(corner + (across + along) * 0.5f - viewer.position, viewer.forward);
  return item;
}

}  // namespace

void WorldDrawList::Build(const World& world, const Camera* camera) {
  items.clear();
  sprites.clear();
  lights.clear();
  Viewer viewer;
  if (camera != nullptr) {
    const Transform& eye = camera->GetObject().GetTransform();
    viewer = {camera->EyePosition(), eye.Forward(), eye.Right(), eye.Up(), !camera->orthographic};
  }
  // Kept for the renderer, which needs the same axes to turn particles.
  viewRight = viewer.right;
  viewUp = viewer.up;
  for (Component* component : world.AllComponents()) {
    if (!Live(*component)) continue;
    const Object& object = component->GetObject();
    if (auto* sprite = component->As<SpriteRenderer>()) {
      if (sprite->color.a > 0 && sprite->size.x != 0 && sprite->size.y != 0)
        sprites.push_back(SpriteItemFor(*sprite, viewer));
      continue;
    }
    if (auto* light = component->As<PointLight>()) {
      if (light->range > 0 && light->intensity > 0)
        lights.push_back(
            {object.GetTransform().GetPosition(), light->color, light->StrengthAt(world.time.time), light->range});
      continue;
    }
    if (auto* emitter = component->As<ParticleEmitter>()) {
      if (emitter->Pool().Count() == 0) continue;
      SpriteItem item;
      item.sprite = emitter->sprite.Get();
      item.particles = emitter;
      // All particles of an emitter share this one depth, taken at the emitter's own position.
      item.depth = Vector3::Dot(object.GetTransform().GetPosition() - viewer.position, viewer.forward);
      sprites.push_back(item);
      continue;
    }
    if (auto* renderer = component->As<MeshRenderer>()) {
      if (renderer->shape == MeshRenderer::Shape::NavGeometry) continue;  // drawn with its floors and walls
      Item item;
      item.color = renderer->color;
      item.texture = renderer->texture.Get();
      item.tileSize = renderer->tileSize;
      Vector3 size = renderer->size;
      switch (renderer->shape) {
        case MeshRenderer::Shape::Box:
          item.mesh = Mesh::Box;
          break;
        case MeshRenderer::Shape::Sphere:
          item.mesh = Mesh::Sphere;
          break;
        case MeshRenderer::Shape::Cylinder:
          item.mesh = Mesh::Cylinder;
          break;
        case MeshRenderer::Shape::Quad:
          item.mesh = Mesh::Quad;
          // The quad is flat at y = 0, so this factor changes no position; a 0 here would leave
          // the matrix without an inverse.
          size.y = 1;
          break;
        case MeshRenderer::Shape::Capsule: {
          item.mesh = Mesh::Capsule;
          // Size x 0.5 and y 2 give a ratio of 4; the mesh, 4 high, is then scaled by 0.5 back to
          // a height of 2. A diameter of 0 uses ratio 1 to avoid dividing by it.
          const float diameter = std::fabs(size.x);
          // Rounded to a hundredth so a renderer keeps few capsule meshes.
          item.capsuleRatio =
              diameter > 0 ? std::max(1.0f, std::round(std::fabs(size.y) / diameter * 100) / 100) : 1.0f;
          size.y = diameter;  // the mesh already has the height ratio
          break;
        }
        default:
          // Inside the switch this still skips to the next component, so no item is added.
          continue;  // a number no shape has
      }
      // Applied from right to left: size the unit mesh, move it to the centre offset, then place
      // it with the object.
      item.model =
          Matrix4::ObjectToWorld(object.GetTransform()) * Matrix4::Translation(renderer->center) * Matrix4::Scale(size);
      items.push_back(item);
      continue;
    }
    const auto* surface = component->As<NavMeshSurface>();
    const auto* wall = surface == nullptr ? component->As<NavMeshWall>() : nullptr;
    if (surface == nullptr && wall == nullptr) continue;
    Item item;
    item.color = surface != nullptr ? defaultFloorColor : defaultWallColor;
    if (const MeshRenderer* look = NavGeometryRenderer(object)) {
      if (!Live(*look)) continue;
      item.color = look->color;
      item.texture = look->texture.Get();
      item.tileSize = look->tileSize;
    }
    const Matrix4 toWorld = Matrix4::ObjectToWorld(object.GetTransform());
    // Walls and floors with thickness set no mesh and so keep the item's default, the box.
    if (wall != nullptr) {
      item.model = toWorld * Matrix4::Translation(wall->center) * Matrix4::Scale(wall->size);
    } else if (!surface->triangles.empty()) {
      item.mesh = Mesh::FloorTriangles;
      item.surface = const_cast<NavMeshSurface*>(surface);
      // No centre or size here: the triangles are only moved by the object's own transform.
      item.model = toWorld;
    } else if (surface->size.y == 0) {
      item.mesh = Mesh::Quad;
      item.model =
          toWorld * Matrix4::Translation(surface->center) * Matrix4::Scale({surface->size.x, 1, surface->size.z});
    } else {
      item.model = toWorld * Matrix4::Translation(surface->center) * Matrix4::Scale(surface->size);
    }
    items.push_back(item);
  }
  // Blending needs the farther picture drawn first. A ground sprite at depth 3 and standing ones
  // at 4 and 9 come out as 3, 9, 4; the stable sort keeps equal depths in the order they were
  // added.
  std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteItem& a, const SpriteItem& b) {
    return a.ground != b.ground ? a.ground : a.depth > b.depth;
  });
}

}  // namespace qd
