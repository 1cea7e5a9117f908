#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/graphics/Matrix4.h"
#include "platform/graphics/ShapeMesh.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/WidgetDrawList.h"
#include "platform/graphics/WorldDrawList.h"
#include "platform/image/PngFile.h"
#include "platform/log/Debug.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/render/Gl.h"
#include "platform/render/GlMesh.h"
#include "platform/render/GlProgram.h"
#include "platform/render/ParticleBatch.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render/TextTextures.h"
#include "platform/render/TileTextures.h"
#include "platform/text/TextPlacement.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Text.h"

namespace qd {

namespace {

const char* meshVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat4 uNormal;
out vec3 vNormal;
out vec3 vWorld;
void main() {
  vNormal = mat3(uNormal) * aNormal;
  vWorld = (uModel * vec4(aPosition, 1.0)).xyz;
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Ambient, the sun and the nearest point lights; a texture laid from the world axes that the
// face looks along most (so pieces of floor and wall continue each other); the edges of the
// screen a little darker, which keeps the eye on the middle.
const char* meshFragment = R"(in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform sampler2D uTexture;
uniform float uTextured;
uniform float uTileSize;
uniform int uLightCount;
uniform vec3 uLightPosition[8];
uniform vec4 uLightColor[8];
uniform vec2 uViewport;
uniform float uVignette;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 a = abs(n);
  vec2 uv = (a.y >= a.x && a.y >= a.z) ? vWorld.xz : ((a.x >= a.z) ? vec2(vWorld.z, -vWorld.y) : vec2(vWorld.x, -vWorld.y));
  vec4 base = uColor;
  if (uTextured > 0.5) base *= texture(uTexture, uv / uTileSize);
  vec3 light = vec3(0.4) + vec3(0.55) * max(dot(n, uToLight), 0.0);
  for (int i = 0; i < 8; ++i) {
    if (i >= uLightCount) break;
    vec3 d = uLightPosition[i] - vWorld;
    float dist = length(d);
    float fall = clamp(1.0 - dist / uLightColor[i].a, 0.0, 1.0);
    float facing = 0.35 + 0.65 * max(dot(n, d / max(dist, 0.001)), 0.0);
    light += uLightColor[i].rgb * (fall * fall * facing);
  }
  vec2 q = gl_FragCoord.xy / uViewport - vec2(0.5);
  vec3 c = base.rgb * light * (1.0 - uVignette * dot(q, q) * 1.6);
  fragColor = vec4(c, base.a);
}
)";

const char* widgetVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uTransform;
out vec2 vUv;
void main() {
  // Textures hold their top row first; uvs count from the bottom.
  vUv = vec2(aUv.x, 1.0 - aUv.y);
  gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
}
)";

const char* widgetFragment = R"(in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * uColor; }
)";

// Both blur passes: a gaussian along uDirection over the captured frame, read at this
// fragment's own pixel (the capture textures are as large as the screen) and clamped to the
// captured region, so nothing from outside it bleeds in. The second pass tints and fades.
const char* blurVertex = R"(layout(location = 0) in vec2 aPosition;
uniform mat4 uTransform;
void main() { gl_Position = uTransform * vec4(aPosition, 0.0, 1.0); }
)";

const char* blurFragment = R"(uniform sampler2D uSource;
uniform vec2 uTexel;
uniform vec2 uDirection;
uniform vec4 uRegion;
uniform int uTaps;
uniform float uStep;
uniform float uSigma;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
  vec3 sum = vec3(0.0);
  float total = 0.0;
  for (int i = -uTaps; i <= uTaps; ++i) {
    float x = float(i) * uStep;
    float w = exp(-x * x / (2.0 * uSigma * uSigma));
    vec2 at = clamp(gl_FragCoord.xy + uDirection * x, uRegion.xy, uRegion.zw);
    sum += texture(uSource, at * uTexel).rgb * w;
    total += w;
  }
  fragColor = vec4(sum / total * uTint.rgb, uTint.a);
}
)";

constexpr int maxBlurTaps = 24;
constexpr size_t maxLights = 8;    // point lights per shape
constexpr float vignette = 0.35f;  // how much darker the screen's corners are than its middle  // each side; wider
                                   // blurs space their samples out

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

}  // namespace

// The frame so far, copied and blurred behind images whose material asks for it. Made on the
// first blur, so a game that shows none pays nothing.
class BlurTarget {
 public:
  BlurTarget() = default;
  ~BlurTarget() { Release(); }
  BlurTarget(const BlurTarget&) = delete;
  BlurTarget& operator=(const BlurTarget&) = delete;

  // False when the driver cannot render to a texture (then there is no blur).
  bool Fit(int w, int h) {
    if (failed) return false;
    if (w == width && h == height && captured != 0) return true;
    Release();
    width = w;
    height = h;
    captured = NewTexture(w, h);
    across = NewTexture(w, h);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, across, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
      failed = true;
      Release();
      Debug::LogWarning("Blurred images draw without their blur: the OpenGL driver cannot draw into a texture");
    }
    return complete;
  }

  GLuint captured = 0;     // the frame as it was behind the image
  GLuint across = 0;       // after the horizontal pass
  GLuint framebuffer = 0;  // draws into `across`

 private:
  static GLuint NewTexture(int w, int h) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
  }
  void Release() {
    if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
    if (captured != 0) glDeleteTextures(1, &captured);
    if (across != 0) glDeleteTextures(1, &across);
    framebuffer = captured = across = 0;
    width = height = 0;
  }

  int width = 0, height = 0;
  bool failed = false;
};

struct Renderer::Impl {
  explicit Impl(const Settings& settings)
      : meshProgram(meshVertex, meshFragment, "mesh"),
        widgetProgram(widgetVertex, widgetFragment, "widget"),
        blurProgram(blurVertex, blurFragment, "blur"),
        sprites(settings.contentDir),
        tiles(settings.contentDir),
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
      case WorldDrawList::Mesh::Box:
        return &box;
      case WorldDrawList::Mesh::Sphere:
        return &sphere;
      case WorldDrawList::Mesh::Cylinder:
        return &cylinder;
      case WorldDrawList::Mesh::Quad:
        return &quad;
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
          it = floors
                   .insert_or_assign(surface, Floor{Ref<NavMeshSurface>(const_cast<NavMeshSurface*>(surface)),
                                                    std::make_unique<GlMesh>(ShapeMesh::Floor(surface->triangles))})
                   .first;
        return it->second.mesh.get();
      }
    }
    return nullptr;
  }

  void DrawWorld(World& world, const Matrix4& viewProjection, int width, int height) {
    worldList.Build(world, Camera::Main(world));
    meshProgram.Use();
    glUniform3f(meshProgram.Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
    glUniform2f(meshProgram.Uniform("uViewport"), static_cast<float>(std::max(width, 1)),
                static_cast<float>(std::max(height, 1)));
    glUniform1f(meshProgram.Uniform("uVignette"), vignette);
    glUniform1i(meshProgram.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    lightCount = meshProgram.Uniform("uLightCount");
    lightPositions = meshProgram.Uniform("uLightPosition");
    lightColors = meshProgram.Uniform("uLightColor");
    const GLint mvp = meshProgram.Uniform("uMvp"), model = meshProgram.Uniform("uModel"),
                normal = meshProgram.Uniform("uNormal"), color = meshProgram.Uniform("uColor"),
                textured = meshProgram.Uniform("uTextured"), tileSize = meshProgram.Uniform("uTileSize");
    auto drawItem = [&](const WorldDrawList::Item& item) {
      const GlMesh* mesh = MeshFor(item);
      if (mesh == nullptr) return;
      const Matrix4 full = viewProjection * item.model;
      const Matrix4 normals = item.model.NormalMatrix();
      glUniformMatrix4fv(mvp, 1, GL_FALSE, full.m);
      glUniformMatrix4fv(model, 1, GL_FALSE, item.model.m);
      glUniformMatrix4fv(normal, 1, GL_FALSE, normals.m);
      glUniform4f(color, item.color.r, item.color.g, item.color.b, item.color.a);
      const GLuint texture = tiles.For(item.texture);
      glUniform1f(textured, texture != 0 ? 1.0f : 0.0f);
      if (texture != 0) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1f(tileSize, item.tileSize > 0 ? item.tileSize : 1.0f);
      }
      UseLights(LightsReaching(item));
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
    DrawWorldSprites(viewProjection);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    // Floors of unloaded levels go with them.
    std::erase_if(floors, [](const auto& entry) { return entry.second.owner.Get() != entry.first; });
  }

  // Hands the shader up to maxLights lights: colour times strength, and the range in alpha.
  void UseLights(const std::vector<WorldDrawList::Light>& lights) {
    const int count = static_cast<int>(std::min(lights.size(), maxLights));
    float positions[3 * maxLights] = {}, colors[4 * maxLights] = {};
    for (int i = 0; i < count; ++i) {
      const auto& l = lights[static_cast<size_t>(i)];
      positions[3 * i] = l.position.x;
      positions[3 * i + 1] = l.position.y;
      positions[3 * i + 2] = l.position.z;
      colors[4 * i] = l.color.r * l.strength;
      colors[4 * i + 1] = l.color.g * l.strength;
      colors[4 * i + 2] = l.color.b * l.strength;
      colors[4 * i + 3] = l.range;
    }
    glUniform1i(lightCount, count);
    if (count == 0) return;
    glUniform3fv(lightPositions, count, positions);
    glUniform4fv(lightColors, count, colors);
  }

  // The lights that reach `item` (at most maxLights, the nearest), so a shape far from every
  // torch pays for none in its pixels. A floor's own mesh has no unit size: every light may reach it.
  const std::vector<WorldDrawList::Light>& LightsReaching(const WorldDrawList::Item& item) {
    nearest.clear();
    const float* m = item.model.m;
    const Vector3 at{m[12], m[13], m[14]};
    const bool anySize = item.mesh == WorldDrawList::Mesh::FloorTriangles;
    const float radius = 0.87f * std::max({Vector3{m[0], m[1], m[2]}.Magnitude(), Vector3{m[4], m[5], m[6]}.Magnitude(),
                                           Vector3{m[8], m[9], m[10]}.Magnitude()});
    for (const auto& light : worldList.Lights())
      if (anySize || Vector3::Distance(light.position, at) < light.range + radius) nearest.push_back(light);
    if (nearest.size() > maxLights) {
      const auto reach = [&](const WorldDrawList::Light& l) { return Vector3::Distance(l.position, at) - l.range; };
      std::partial_sort(nearest.begin(), nearest.begin() + static_cast<std::ptrdiff_t>(maxLights), nearest.end(),
                        [&](const auto& x, const auto& y) { return reach(x) < reach(y); });
    }
    return nearest;
  }

  // Billboards over the shapes, farthest first (the list's order), tested against the depth the
  // shapes left but not writing it, so their clear edges hide nothing.
  void DrawWorldSprites(const Matrix4& viewProjection) {
    if (worldList.Sprites().empty()) return;
    static const std::vector<WidgetDrawList::Vertex> unitSquare = QuadOver({0, 0, 1, 1});
    widgetProgram.Use();
    glUniform1i(widgetProgram.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(widgetArray);
    glBindBuffer(GL_ARRAY_BUFFER, widgetBuffer);
    const GLint transform = widgetProgram.Uniform("uTransform");
    for (const auto& item : worldList.Sprites()) {
      if (item.particles != nullptr) {
        particles.Draw(*item.particles, item.sprite != nullptr ? sprites.For(item.sprite, true) : 0, viewProjection,
                       worldList.ViewRight(), worldList.ViewUp());
        widgetProgram.Use();
        glBindVertexArray(widgetArray);
        glBindBuffer(GL_ARRAY_BUFFER, widgetBuffer);
        continue;
      }
      const Matrix4 full = viewProjection * item.model;
      glUniformMatrix4fv(transform, 1, GL_FALSE, full.m);
      Color c = item.color;
      if (item.sprite != nullptr && item.sprite->solid) c = c * item.sprite->solidColor;
      UploadAndDraw(unitSquare, sprites.For(item.sprite, true), c);
    }
  }

  void UploadAndDraw(const std::vector<WidgetDrawList::Vertex>& vertices, GLuint texture, const Color& c) {
    if (vertices.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform4f(widgetProgram.Uniform("uColor"), c.r, c.g, c.b, c.a);
    DrawVertices(vertices);
  }

  // Screen pixels per canvas unit of a world-space canvas around `rect`, in half-octave steps
  // (so a moving camera makes few new textures): world text is drawn at the size it shows.
  static float WorldRaster(const Matrix4& canvasToClip, const Rect& rect, int height) {
    auto toScreenY = [&](float x, float y) -> std::optional<Vector2> {
      const float* m = canvasToClip.m;  // column major
      const float cx = m[0] * x + m[4] * y + m[12], cy = m[1] * x + m[5] * y + m[13], cw = m[3] * x + m[7] * y + m[15];
      if (cw <= 1e-4f) return std::nullopt;
      return Vector2{cx / cw, cy / cw * 0.5f * static_cast<float>(height)};
    };
    const auto a = toScreenY(rect.x, rect.y), b = toScreenY(rect.x, rect.YMax());
    if (!a || !b || rect.height <= 0) return 1;
    const float ratio = std::fabs(b->y - a->y) / rect.height;
    if (!(ratio > 0)) return 1;
    return std::clamp(std::exp2(std::round(std::log2(ratio) * 2) / 2), 0.5f, 8.0f);
  }

  void DrawText(const WidgetDrawList::Item& item, float worldRaster, bool caretShown) {
    const Text& text = *item.text;
    if (text.text.empty() && !item.caret) return;
    const float raster = item.worldSpace ? worldRaster : 1.0f;
    const TextPlacement::Size size =
        TextPlacement::SizeFor(texts.TheFont(), text, item.rect, item.pixelsPerUnit, raster);
    const TextTextures::Texture* texture =
        text.text.empty() ? nullptr
                          : texts.Get(text.text, size.pixelSize, size.wrap, TextPlacement::AlignOf(text.alignment));
    const float lineHeight = static_cast<float>(texts.LineHeight(size.pixelSize)) / raster;
    const float w = texture != nullptr ? static_cast<float>(texture->width) / raster : 0;
    const float h = texture != nullptr ? static_cast<float>(texture->height) / raster : lineHeight;
    // Whole pixels keep glyphs crisp on screen.
    const Rect placed = TextPlacement::Place(w, h, text.alignment, item.rect, !item.worldSpace);
    if (texture != nullptr && texture->id != 0) UploadAndDraw(QuadOver(placed), texture->id, item.color);
    if (!item.caret || !caretShown) return;
    // After the last line's last character, spaces included.
    const float caretWidth = std::max(1.0f, std::round(2 * item.pixelsPerUnit));
    float caretX = placed.x;
    if (texture != nullptr) {
      caretX += texture->caretX / raster;
    } else {
      const int column = static_cast<int>(text.alignment) % 3;
      caretX += column == 0 ? 0 : column == 1 ? -caretWidth * 0.5f : -caretWidth;
    }
    if (!item.worldSpace) caretX = std::round(caretX);
    UploadAndDraw(QuadOver({caretX, placed.y, caretWidth, lineHeight}), sprites.White(), item.color);
  }

  static std::vector<WidgetDrawList::Vertex> QuadOver(const Rect& r) {
    return {{{r.x, r.y}, {0, 0}}, {{r.XMax(), r.y}, {1, 0}},      {{r.XMax(), r.YMax()}, {1, 1}},
            {{r.x, r.y}, {0, 0}}, {{r.XMax(), r.YMax()}, {1, 1}}, {{r.x, r.YMax()}, {0, 1}}};
  }

  // Limits drawing to `clip` [pixels] (its edges rounded to whole pixels), or lifts the limit.
  static void ApplyClip(const std::optional<Rect>& clip) {
    if (!clip) {
      glDisable(GL_SCISSOR_TEST);
      return;
    }
    const int x0 = static_cast<int>(std::lround(clip->XMin())), y0 = static_cast<int>(std::lround(clip->YMin()));
    const int x1 = static_cast<int>(std::lround(clip->XMax())), y1 = static_cast<int>(std::lround(clip->YMax()));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
  }

  // What lies behind `item` so far, blurred by its radius and tinted, over its own shape.
  void DrawBlurBehind(const WidgetDrawList::Item& item, const Matrix4& pixels, int width, int height) {
    if (!blur.Fit(width, height)) return;
    const float radius = item.blurRadius;
    const int x0 = std::max(0, static_cast<int>(std::floor(item.rect.x - radius)));
    const int y0 = std::max(0, static_cast<int>(std::floor(item.rect.y - radius)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(item.rect.XMax() + radius)));
    const int y1 = std::min(height, static_cast<int>(std::ceil(item.rect.YMax() + radius)));
    if (x1 <= x0 || y1 <= y0) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, blur.captured);
    glReadBuffer(GL_BACK);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, x0, y0, x1 - x0, y1 - y0);

    const int taps = std::min(maxBlurTaps, static_cast<int>(std::ceil(radius)));
    blurProgram.Use();
    glUniformMatrix4fv(blurProgram.Uniform("uTransform"), 1, GL_FALSE, pixels.m);
    glUniform1i(blurProgram.Uniform("uSource"), 0);
    glUniform2f(blurProgram.Uniform("uTexel"), 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    glUniform4f(blurProgram.Uniform("uRegion"), static_cast<float>(x0) + 0.5f, static_cast<float>(y0) + 0.5f,
                static_cast<float>(x1) - 0.5f, static_cast<float>(y1) - 0.5f);
    glUniform1i(blurProgram.Uniform("uTaps"), taps);
    glUniform1f(blurProgram.Uniform("uStep"), radius / static_cast<float>(std::max(taps, 1)));
    glUniform1f(blurProgram.Uniform("uSigma"), std::max(radius * 0.5f, 0.5f));

    // Across, into the second texture: the whole captured region, so the pass down has every
    // row it reads (a clip must not cut it: rows outside it still feed the blur inside).
    glBindFramebuffer(GL_FRAMEBUFFER, blur.framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glUniform2f(blurProgram.Uniform("uDirection"), 1, 0);
    glUniform4f(blurProgram.Uniform("uTint"), 1, 1, 1, 1);
    const Rect region{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                      static_cast<float>(y1 - y0)};
    DrawVertices(QuadOver(region));

    // Down, onto the frame, over the image's shape only (a filled image's shown share).
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ApplyClip(item.clip);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, blur.across);
    glUniform2f(blurProgram.Uniform("uDirection"), 0, 1);
    const Color& tint = item.blurTint;
    glUniform4f(blurProgram.Uniform("uTint"), tint.r, tint.g, tint.b, std::clamp(tint.a * item.color.a, 0.0f, 1.0f));
    DrawVertices(item.triangles);
    widgetProgram.Use();
  }

  void DrawVertices(const std::vector<WidgetDrawList::Vertex>& vertices) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(WidgetDrawList::Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  }

  void DrawWidgets(World& world, const Matrix4* viewProjection, int width, int height) {
    widgetList.Build(world);
    // A caret blinks on real time, so it blinks while the game is paused too.
    const bool caretShown = std::fmod(world.time.realtimeSinceStartup, 1.0) < 0.5;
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
        ApplyClip(item.clip);
        float worldRaster = 1;
        if (worldPass) {
          const Matrix4 full = *viewProjection * item.canvasToWorld;
          glUniformMatrix4fv(transform, 1, GL_FALSE, full.m);
          if (item.text != nullptr) worldRaster = WorldRaster(full, item.rect, height);
        }
        if (item.text != nullptr) {
          DrawText(item, worldRaster, caretShown);
        } else {
          if (item.blurRadius > 0 && !worldPass) DrawBlurBehind(item, pixels, width, height);
          Color c = item.color;
          if (item.sprite != nullptr && item.sprite->solid) c = c * item.sprite->solidColor;
          UploadAndDraw(item.triangles, sprites.For(item.sprite, worldPass), c);
        }
      }
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
  }

  struct Floor {
    Ref<NavMeshSurface> owner;
    std::unique_ptr<GlMesh> mesh;
  };

  GlProgram meshProgram;
  GlProgram widgetProgram;
  GlProgram blurProgram;
  BlurTarget blur;
  ParticleBatch particles;
  // Every picture the loaded scenes name, read and uploaded in one go before the first frame
  // after a load, rather than one at a time as each first shows (a hidden panel opening in
  // play would otherwise stall that frame). Walks again only when components came or went.
  void PreloadSprites(const World& world) {
    if (world.ComponentsVersion() == preloadedVersion) return;
    preloadedVersion = world.ComponentsVersion();
    for (Component* c : world.ComponentsOfType<Image>()) sprites.For(static_cast<Image*>(c)->sprite.Get(), false);
    for (Component* c : world.ComponentsOfType<SpriteRenderer>())
      sprites.For(static_cast<SpriteRenderer*>(c)->sprite.Get(), true);
  }

  SpriteTextures sprites;
  TileTextures tiles;
  uint64_t preloadedVersion = ~uint64_t{0};
  TextTextures texts;
  GlMesh box, sphere, cylinder, quad;
  std::map<int, std::unique_ptr<GlMesh>> capsules;  // by height ratio in hundredths
  std::map<const NavMeshSurface*, Floor> floors;
  WorldDrawList worldList;
  std::vector<WorldDrawList::Light> nearest;  // kept between draws, so choosing allocates nothing
  GLint lightCount = -1, lightPositions = -1, lightColors = -1;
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
  impl->PreloadSprites(world);
  glViewport(0, 0, width, height);
  glClearColor(background[0], background[1], background[2], 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Matrix4 viewProjection;
  const Camera* camera = Camera::Main(world);
  if (camera != nullptr) {
    viewProjection = Matrix4::Projection(*camera) * Matrix4::View(*camera);
    impl->DrawWorld(world, viewProjection, width, height);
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
  gl.UploadAndDraw(
      {{{0, 0}, {0, 0}}, {{w, 0}, {1, 0}}, {{w, h}, {1, 1}}, {{0, 0}, {0, 0}}, {{w, h}, {1, 1}}, {{0, h}, {0, 1}}},
      // Opaque: a paused question must not stay readable while its clock stands still.
      gl.sprites.White(), Color{0.05f, 0.06f, 0.09f, 1});
  const int size = std::max(12, height / 28);
  if (const TextTextures::Texture* t = gl.texts.Get(message, size, width * 9 / 10, TextLayout::Align::Center);
      t->id != 0) {
    const float x = std::round((w - static_cast<float>(t->width)) * 0.5f),
                y = std::round((h - static_cast<float>(t->height)) * 0.5f);
    const float x1 = x + static_cast<float>(t->width), y1 = y + static_cast<float>(t->height);
    gl.UploadAndDraw({{{x, y}, {0, 0}},
                      {{x1, y}, {1, 0}},
                      {{x1, y1}, {1, 1}},
                      {{x, y}, {0, 0}},
                      {{x1, y1}, {1, 1}},
                      {{x, y1}, {0, 1}}},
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
