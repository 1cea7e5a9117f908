// The window build on a virtual screen: a couple of seconds of play end in a screenshot, which
// must show the world through the main camera and the widgets over it.
#include <gtest/gtest.h>

#ifdef QD_WINDOW_BUILD
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "app/RegisterGameTypes.h"
#include "flow/QFGameController.h"
#include "platform/EngineTypes.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/data/PrefsStore.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/services/Services.h"
#include "platform/widgets/Text.h"

namespace qd::test {
namespace {

constexpr int width = 540;
constexpr int height = 960;

struct Rgb {
  int r, g, b;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  Rgb At(int x, int y) const {  // y counts from the top, as PNG rows do
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  // Pixels matching `test` in a rect given in screen pixels (origin bottom left).
  int Count(const Rect& area, const std::function<bool(Rgb)>& test) const {
    int found = 0;
    for (int y = std::max(0, static_cast<int>(area.y)); y < std::min(height, static_cast<int>(area.YMax())); ++y)
      for (int x = std::max(0, static_cast<int>(area.x)); x < std::min(width, static_cast<int>(area.XMax())); ++x)
        if (test(At(x, height - 1 - y))) ++found;
    return found;
  }
};

Picture ReadPng(const fs::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return picture;
  image.format = PNG_FORMAT_RGB;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) return {};
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  return picture;
}

bool Near(Rgb pixel, const Color& color, int tolerance) {
  auto channel = [tolerance](int value, float wanted) { return std::abs(value - static_cast<int>(wanted * 255 + 0.5f)) <= tolerance; };
  return channel(pixel.r, color.r) && channel(pixel.g, color.g) && channel(pixel.b, color.b);
}

Rect Around(const Vector3& screen, float half) { return {screen.x - half, screen.y - half, 2 * half, 2 * half}; }

void RegisterAll() {
  static const bool registered = [] {
    RegisterEngineTypes();
    RegisterPhysicsTypes();
    RegisterGameTypes();
    return true;
  }();
  (void)registered;
}

// A scene of `content` built (creation work done, no frame run) on a 540 x 960 screen, to
// know where things should show.
class SceneAtRest {
 public:
  SceneAtRest(const fs::path& content, const std::string& scene, const fs::path& data) : loader(content), prefs(data / "prefs.json") {
    RegisterAll();
    RegisterEngineAssetLoaders(loader.Assets());
    world.screen.width = width;
    world.screen.height = height;
    services.prefs = &prefs;
    services.contentDir = content;
    world.SetSceneBuilder(loader.Builder());
    world.LoadSceneAdditive(scene);
    world.ProcessSceneLoads();
  }
  SceneLoader loader;
  World world;
  PrefsStore prefs;
  Services services{world};
};

class WindowScreenshotTest : public HeadlessRun {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    HeadlessRun::SetUp();
    fs::create_directories(dir / "data");
  }

  // About two seconds of the window on a virtual 540 x 960 screen, then its last frame.
  Picture Shoot(const fs::path& content) {
    // Under AddressSanitizer the game's leak check is off: SDL loads and unloads the system's
    // D-Bus library, whose allocations then show as leaks from an unknown module at exit. The
    // engine's own code is leak-checked by the in-process tests.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string environment = "ASAN_OPTIONS=" + ShellQuoted(std::string(asan != nullptr ? asan : "") + ":detect_leaks=0") + " ";
    const std::string command = environment + "xvfb-run -a -s '-screen 0 540x960x24' " + ShellQuoted(QD_GAME_BINARY) + " --content " +
                                ShellQuoted(content.string()) + " --data " + ShellQuoted((dir / "data").string()) +
                                " --seconds 2 --screenshot " + ShellQuoted((dir / "shot.png").string()) + " >" +
                                ShellQuoted((dir / "out").string()) + " 2>&1";
    const int raw = std::system(command.c_str());
    const std::string output = ReadAll(dir / "out");
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << output;
    const Picture picture = ReadPng(dir / "shot.png");
    EXPECT_EQ(picture.width, width) << output;
    EXPECT_EQ(picture.height, height) << output;
    return picture;
  }
};

TEST_F(WindowScreenshotTest, TheCameraShowsTheLitWorldAndTheHudIsOnTop) {
  const fs::path content = fs::path(QD_TEST_FIXTURES) / "window" / "content";
  const Picture shot = Shoot(content);
  ASSERT_EQ(shot.width, width);

  SceneAtRest scene(content, "Look", dir);
  const Camera* camera = Camera::Main(scene.world);
  ASSERT_NE(camera, nullptr);
  const Vector3 hero = camera->WorldToScreenPoint(scene.world.FindObject("Hero")->GetTransform().TransformPoint({0, 1, 0}));
  const Vector3 hidden = camera->WorldToScreenPoint({-3, 1, 2});
  const Rect whole{0, 0, width, height};

  auto magenta = [](Rgb p) { return p.r > 2 * p.g + 20 && p.b > 2 * p.g + 20; };
  auto green = [](Rgb p) { return p.g > p.r * 1.5 && p.g > p.b * 1.5; };
  auto red = [](Rgb p) { return p.r > 150 && p.g < 50 && p.b < 50; };
  EXPECT_GT(shot.Count(Around(hero, 12), magenta), 200) << "the hero at " << hero.x << ", " << hero.y;
  EXPECT_LT(shot.Count(whole, magenta), 20000) << "the hero is a capsule, not the screen";
  EXPECT_GT(shot.Count(whole, green), width * height / 4) << "the floor";
  EXPECT_EQ(shot.Count(Around(hidden, 40), red), 0) << "an inactive object is drawn";

  const Text* coins = scene.world.FindObject("Coins")->GetComponent<Text>();
  const Rect counter = coins->GetWorldRect();
  EXPECT_GT(shot.Count(counter, [&](Rgb p) { return Near(p, coins->color, 40); }), 50) << "the coin text";
}

TEST_F(WindowScreenshotTest, TheBundledGameShowsItsCoinCounter) {
  const Picture shot = Shoot(QD_CONTENT_DIR);
  ASSERT_EQ(shot.width, width);
  const Rgb corner = shot.At(0, 0);
  EXPECT_GT(shot.Count({0, 0, width, height}, [&](Rgb p) { return p.r != corner.r || p.g != corner.g || p.b != corner.b; }), 1000)
      << "the frame is one colour";

  SceneAtRest scene(QD_CONTENT_DIR, "Persistent", dir);
  const QFGameController* game = scene.world.FindObjectOfType<QFGameController>();
  ASSERT_NE(game, nullptr);
  const Text* coins = game->coinsText.Get();
  ASSERT_NE(coins, nullptr);
  EXPECT_GT(shot.Count(coins->GetWorldRect(), [&](Rgb p) { return Near(p, coins->color, 40); }), 50)
      << "no pixel of the coin counter's colour in its rect";
  // The camera rig keeps the hero, a blue capsule, in the middle of the screen.
  auto blue = [](Rgb p) { return p.b > 150 && p.b > p.r + 60 && p.b > p.g + 20; };
  EXPECT_GT(shot.Count({width / 2 - 70, height / 2 - 90, 140, 180}, blue), 500) << "no hero in the middle of the screen";
}

}  // namespace
}  // namespace qd::test
#endif
