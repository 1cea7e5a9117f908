#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/graphics/Matrix4.h"
#include "platform/graphics/ShapeMesh.h"
#include "platform/graphics/WidgetDrawList.h"
#include "platform/graphics/WorldDrawList.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/render/Gl.h"
#include "platform/render/GlMesh.h"
#include "platform/render/GlProgram.h"
#include "platform/render/PngFile.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render/TextTextures.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Text.h"

namespace qd {

namespace {

const char* meshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uNormal;
out vec3 vNormal;
void main() {
  vNormal = mat3(uNormal) * aNormal;
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

const char* meshFragment = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uToLight;
out vec4 fragColor;
void main() {
  float lit = max(dot(normalize(vNormal), uToLight), 0.0);
  fragColor = vec4(uColor.rgb * (0.45 + 0.55 * lit), uColor.a);
}
)";

const char* widgetVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uTransform;
out vec2 vUv;
void main() {
  // Textures hold their top row first; uvs count from the bottom.
  vUv = vec2(aUv.x, 1.0 - aUv.y);
  gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
}
)";

const char* widgetFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * uColor; }
)";

// Light comes from above, a little from the left and from behind the usual camera.
const Vector3 toLight = Vector3{-0.35f, 1.0f, -0.45f}.Normalized();
const float background[3] = {0.09f, 0.10f, 0.13f};

// Screen pixels (origin bottom left) to clip space.
Matrix4 PixelProjection(int width, int height) {
  Matrix4 m;
  m.At(0, 0) = 2.0f / static_cast<float>(std::max(width, 1));
  m.At(1, 1) = 2.0f / static_cast<float>(std::max(height, 1));
  m.At(0, 3) = -1;
  m.At(1, 3) = -1;
  return m;
}

TextTextures::Align HorizontalAlign(TextAnchor anchor) {
  switch (static_cast<int>(anchor) % 3) {
    case 1: return TextTextures::Align::Center;
    case 2: return TextTextures::Align::Right;
    default: return TextTextures::Align::Left;
  }
}

}  // namespace

struct Renderer::Impl {
  explicit Impl(const Settings& settings)
      : meshProgram(meshVertex, meshFragment, "mesh"),
        widgetProgram(widgetVertex, widgetFragment, "widget"),
        sprites(settings.contentDir),
        texts(settings.fontFile),
        box(ShapeMesh::Box()),
        sphere(ShapeMesh::Sphere()),
        cylinder(ShapeMesh::Cylinder()),
        quad(ShapeMesh::Quad()) {
    glGenVertexArrays(1, &widgetArray);
    glGenBuffers(1, &widgetBuffer);
    glBindVertexArray(widgetArray);
    glBindBuffer(GL_ARRAY_BUFFER, widgetBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(WidgetDrawList::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
  }

  ~Impl() {
    glDeleteBuffers(1, &widgetBuffer);
    glDeleteVertexArrays(1, &widgetArray);
  }

  const GlMesh* MeshFor(const WorldDrawList::Item& item) {
    switch (item.mesh) {
      case WorldDrawList::Mesh::Box: return &box;
      case WorldDrawList::Mesh::Sphere: return &sphere;
      case WorldDrawList::Mesh::Cylinder: return &cylinder;
      case WorldDrawList::Mesh::Quad: return &quad;
      case WorldDrawList::Mesh::Capsule: {
        const int key = static_cast<int>(std::lround(item.capsuleRatio * 100));
        auto it = capsules.find(key);
        if (it == capsules.end())
          it = capsules.emplace(key, std::make_unique<GlMesh>(ShapeMesh::Capsule(static_cast<float>(key) / 100))).first;
        return it->second.get();
      }
      case WorldDrawList::Mesh::FloorTriangles: {
        const NavMeshSurface* surface = item.surface.Get();
        if (surface == nullptr) return nullptr;
        // Floors keep their triangles for their life, so one upload each.
        auto it = floors.find(surface);
        if (it == floors.end() || it->second.owner.Get() != surface)
          it = floors.insert_or_assign(surface, Floor{Ref<NavMeshSurface>(const_cast<NavMeshSurface*>(surface)), std::make_unique<GlMesh>(ShapeMesh::Floor(surface->triangles))}).first;
        return it->second.mesh.get();
      }
    }
    return nullptr;
  }

  void DrawWorld(World& world, const Matrix4& viewProjection) {
    worldList.Build(world);
    meshProgram.Use();
    glUniform3f(meshProgram.Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
    const GLint mvp = meshProgram.Uniform("uMvp"), normal = meshProgram.Uniform("uNormal"),
                color = meshProgram.Uniform("uColor");
    auto drawItem = [&](const WorldDrawList::Item& item) {
      const GlMesh* mesh = MeshFor(item);
      if (mesh == nullptr) return;
      const Matrix4 full = viewProjection * item.model;
      const Matrix4 normals = item.model.NormalMatrix();
      glUniformMatrix4fv(mvp, 1, GL_FALSE, full.m);
      glUniformMatrix4fv(normal, 1, GL_FALSE, normals.m);
      glUniform4f(color, item.color.r, item.color.g, item.color.b, item.color.a);
      mesh->Draw();
    };
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const auto& item : worldList.Items())
      if (item.color.a >= 1) drawItem(item);
    // See-through shapes after the solid ones, so what lies behind them is already there.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const auto& item : worldList.Items())
      if (item.color.a < 1 && item.color.a > 0) drawItem(item);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    // Floors of unloaded levels go with them.
    std::erase_if(floors, [](const auto& entry) { return entry.second.owner.Get() != entry.first; });
  }

  void UploadAndDraw(const std::vector<WidgetDrawList::Vertex>& vertices, GLuint texture, const Color& c) {
    if (vertices.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform4f(widgetProgram.Uniform("uColor"), c.r, c.g, c.b, c.a);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(WidgetDrawList::Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  }

  void DrawText(const WidgetDrawList::Item& item) {
    const Text& text = *item.text;
    // World-space text is drawn at twice its canvas size, so it stays sharp when near.
    const float raster = item.worldSpace ? 2.0f : 1.0f;
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * item.pixelsPerUnit * raster));
    const int wrap = static_cast<int>(std::floor(item.rect.width * raster));
    const TextTextures::Texture* texture = texts.Get(text.text, pixelSize, wrap, HorizontalAlign(text.alignment));
    if (texture == nullptr) return;
    const float w = static_cast<float>(texture->width) / raster, h = static_cast<float>(texture->height) / raster;
    const int anchor = static_cast<int>(text.alignment);
    const int column = anchor % 3, row = anchor / 3;  // row 0 is the upper one
    const Rect& r = item.rect;
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.XMax() - w;
    float y = row == 0 ? r.YMax() - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    if (!item.worldSpace) {
      // Whole pixels keep glyphs crisp.
      x = std::round(x);
      y = std::round(y);
    }
    const Rect placed{x, y, w, h};
    const std::vector<WidgetDrawList::Vertex> quadVertices = {
        {{placed.x, placed.y}, {0, 0}}, {{placed.XMax(), placed.y}, {1, 0}}, {{placed.XMax(), placed.YMax()}, {1, 1}},
        {{placed.x, placed.y}, {0, 0}}, {{placed.XMax(), placed.YMax()}, {1, 1}}, {{placed.x, placed.YMax()}, {0, 1}}};
    UploadAndDraw(quadVertices, texture->id, item.color);
  }

  void DrawWidgets(World& world, const Matrix4* viewProjection, int width, int height) {
    widgetList.Build(world);
    widgetProgram.Use();
    glUniform1i(widgetProgram.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(widgetArray);
    glBindBuffer(GL_ARRAY_BUFFER, widgetBuffer);
    glEnable(GL_BLEND);
    const GLint transform = widgetProgram.Uniform("uTransform");
    const Matrix4 pixels = PixelProjection(width, height);
    // World-space canvases sit in the world, behind whatever is nearer; the overlay covers all.
    for (const bool worldPass : {true, false}) {
      if (worldPass && viewProjection == nullptr) continue;
      if (worldPass) {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
      } else {
        glDisable(GL_DEPTH_TEST);
        glUniformMatrix4fv(transform, 1, GL_FALSE, pixels.m);
      }
      for (const auto& item : widgetList.Items()) {
        if (item.worldSpace != worldPass) continue;
        if (worldPass) {
          const Matrix4 full = *viewProjection * item.canvasToWorld;
          glUniformMatrix4fv(transform, 1, GL_FALSE, full.m);
        }
        if (item.text != nullptr) {
          DrawText(item);
        } else {
          Color c = item.color;
          if (item.sprite != nullptr && item.sprite->solid) c = c * item.sprite->solidColor;
          UploadAndDraw(item.triangles, sprites.For(item.sprite), c);
        }
      }
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
  }

  struct Floor {
    Ref<NavMeshSurface> owner;
    std::unique_ptr<GlMesh> mesh;
  };

  GlProgram meshProgram;
  GlProgram widgetProgram;
  SpriteTextures sprites;
  TextTextures texts;
  GlMesh box, sphere, cylinder, quad;
  std::map<int, std::unique_ptr<GlMesh>> capsules;      // by height ratio in hundredths
  std::map<const NavMeshSurface*, Floor> floors;
  WorldDrawList worldList;
  WidgetDrawList widgetList;
  GLuint widgetArray = 0;
  GLuint widgetBuffer = 0;
};

Renderer::Renderer(const Settings& settings) : impl(std::make_unique<Impl>(settings)) {
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthFunc(GL_LEQUAL);
  // Shapes are drawn from every side (a quad seen from below, a scaled-inside-out box).
  glDisable(GL_CULL_FACE);
}

Renderer::~Renderer() = default;

void Renderer::Draw(World& world, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(background[0], background[1], background[2], 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Matrix4 viewProjection;
  const Camera* camera = Camera::Main(world);
  if (camera != nullptr) {
    viewProjection = Matrix4::Projection(*camera) * Matrix4::View(*camera);
    impl->DrawWorld(world, viewProjection);
  }
  impl->DrawWidgets(world, camera != nullptr ? &viewProjection : nullptr, width, height);
  impl->texts.EndFrame();
}

void Renderer::DrawVeil(const std::string& message, int width, int height) {
  auto& gl = *impl;
  gl.widgetProgram.Use();
  glBindVertexArray(gl.widgetArray);
  glBindBuffer(GL_ARRAY_BUFFER, gl.widgetBuffer);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  const Matrix4 pixels = PixelProjection(width, height);
  glUniformMatrix4fv(gl.widgetProgram.Uniform("uTransform"), 1, GL_FALSE, pixels.m);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  gl.UploadAndDraw({{{0, 0}, {0, 0}}, {{w, 0}, {1, 0}}, {{w, h}, {1, 1}}, {{0, 0}, {0, 0}}, {{w, h}, {1, 1}}, {{0, h}, {0, 1}}},
                   gl.sprites.White(), Color{0, 0, 0, 0.6f});
  const int size = std::max(12, height / 28);
  if (const TextTextures::Texture* t = gl.texts.Get(message, size, width * 9 / 10, TextTextures::Align::Center)) {
    const float x = std::round((w - static_cast<float>(t->width)) * 0.5f), y = std::round((h - static_cast<float>(t->height)) * 0.5f);
    const float x1 = x + static_cast<float>(t->width), y1 = y + static_cast<float>(t->height);
    gl.UploadAndDraw({{{x, y}, {0, 0}}, {{x1, y}, {1, 0}}, {{x1, y1}, {1, 1}}, {{x, y}, {0, 0}}, {{x1, y1}, {1, 1}}, {{x, y1}, {0, 1}}},
                     t->id, Color::White());
  }
  glBindVertexArray(0);
}

void Renderer::Finish() { glFinish(); }

bool Renderer::SaveScreenshot(const std::filesystem::path& file, int width, int height, std::string& error) {
  PngFile::Picture picture;
  picture.width = width;
  picture.height = height;
  picture.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  std::vector<uint8_t> bottomUp(picture.rgba.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row), row,
                picture.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
  // The frame is opaque whatever blending left in its alpha.
  for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
  return PngFile::Write(file, picture, error);
}

}  // namespace qd
