#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace qd {

class World;

// Draws a world with OpenGL 3.3 core: the main camera's view of every MeshRenderer and
// navigation floor (simple lit shapes), world-space canvases, then the screen-space widgets on
// top. The game never calls it; the window backend does once a frame. Needs a current GL
// context for its whole life.
class Renderer {
 public:
  struct Settings {
    std::filesystem::path contentDir;  // where sprites' PNG files are
    std::filesystem::path fontFile;    // a TrueType font for every text
  };

  // Throws std::runtime_error (one line) when the shaders or the font cannot be set up.
  explicit Renderer(const Settings& settings);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // One frame of `world` over the whole drawable of `width` by `height` pixels.
  void Draw(World& world, int width, int height);
  // A dimming veil with `message` in the middle, over what Draw drew.
  void DrawVeil(const std::string& message, int width, int height);
  // Waits until the GPU has finished what was asked (for honest frame timings).
  void Finish();
  // Writes what this frame drew (read back before the buffers swap) as a PNG; false with
  // `error` set to one line when it cannot.
  bool SaveScreenshot(const std::filesystem::path& file, int width, int height, std::string& error);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace qd
