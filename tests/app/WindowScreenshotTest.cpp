// The window build on a virtual screen: a couple of seconds of play end in a screenshot, which
// must show the world through the main camera and the widgets over it; a fight reaches its
// question screen and a won level its summary. Rects and colours come from the scene itself,
// so restyled screens still pass while a screen that does not draw fails.
#include <gtest/gtest.h>

#ifdef QD_WINDOW_BUILD
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "combat/QFTriviaCombat.h"
#include "flow/QFGameController.h"
#include "flow/RegisterGameTypes.h"
#include "platform/EngineTypes.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/data/PrefsStore.h"
#include "platform/data/SceneLoader.h"
#include "platform/image/PngFile.h"
#include "platform/services/Services.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/QFUIManager.h"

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

// An empty picture when the file is not a readable PNG.
Picture ReadPng(const fs::path& file) {
  PngFile::Picture rgba;
  std::string error;
  if (!PngFile::Read(file, rgba, error)) return {};
  Picture picture{rgba.width, rgba.height, {}};
  picture.rgb.reserve(rgba.rgba.size() / 4 * 3);
  for (size_t i = 0; i < rgba.rgba.size(); i += 4)
    picture.rgb.insert(picture.rgb.end(), &rgba.rgba[i], &rgba.rgba[i + 3]);
  return picture;
}

bool Near(Rgb pixel, const Color& color, int tolerance) {
  auto channel = [tolerance](int value, float wanted) {
    return std::abs(value - static_cast<int>(wanted * 255 + 0.5f)) <= tolerance;
  };
  return channel(pixel.r, color.r) && channel(pixel.g, color.g) && channel(pixel.b, color.b);
}

Rect Around(const Vector3& screen, float half) { return {screen.x - half, screen.y - half, 2 * half, 2 * half}; }
Rect Grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// Pixels whose colour differs from the other frame's by more than `tolerance` in some channel.
int Changed(const Picture& a, const Picture& b, int tolerance) {
  int changed = 0;
  for (size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3)
    if (std::abs(a.rgb[i] - b.rgb[i]) > tolerance || std::abs(a.rgb[i + 1] - b.rgb[i + 1]) > tolerance ||
        std::abs(a.rgb[i + 2] - b.rgb[i + 2]) > tolerance)
      ++changed;
  return changed;
}

// More than a handful of colours: something was drawn.
bool NotBlank(const Picture& shot) {
  const Rgb corner = shot.At(0, 0);
  return shot.Count({0, 0, width, height},
                    [&](Rgb p) { return p.r != corner.r || p.g != corner.g || p.b != corner.b; }) > 1000;
}

void RegisterAll() {
  static const bool registered = [] {
    RegisterEngineTypes();
    RegisterGameTypes();
    return true;
  }();
  (void)registered;
}

// A scene of `content` built (creation work done, no frame run) on a 540 x 960 screen, to
// know where things should show.
class SceneAtRest {
 public:
  SceneAtRest(const fs::path& content, const std::string& scene, const fs::path& data)
      : loader(content), prefs(data / "prefs.json") {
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

// A blurred and a sharp image over black and white stripes, for the blur test.
const Rect stripes{40, 200, 400, 400}, blurred{80, 300, 160, 200}, sharp{280, 300, 120, 200};

void WriteBlurContent(const fs::path& content) {
  WriteFile(content / "game.json", R"({"format": 1, "firstScene": "Blur", "settings": {}})");
  WriteFile(content / "materials/blur.json", R"({"floats": {"_Size": 6}, "colors": {"_Color": [1, 0, 0, 1]}})");
  WriteFile(content / "materials/sharp.json", R"({"floats": {"_Size": 0}, "colors": {"_Color": [1, 0, 0, 1]}})");
  auto widget = [](const std::string& name, const Rect& r, const std::string& image) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "fields": )" +
           R"({"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" +
           std::to_string(r.x) + ", " + std::to_string(r.y) + R"(], "sizeDelta": [)" + std::to_string(r.width) + ", " +
           std::to_string(r.height) + R"(]}}, {"type": "Image", "fields": )" + image + "}]}";
  };
  std::string children = widget("Back", stripes, R"({"color": [0, 0, 0, 1]})");
  for (float x = stripes.x; x < stripes.XMax(); x += 8)
    children += ", " + widget("Stripe", {x + 4, stripes.y, 4, stripes.height}, R"({"color": [1, 1, 1, 1]})");
  children +=
      ", " + widget("Blurred", blurred, R"({"color": [0, 0, 0, 0.5], "material": {"asset": "materials/blur.json"}})");
  children +=
      ", " + widget("Sharp", sharp, R"({"color": [0, 0, 0, 0.5], "material": {"asset": "materials/sharp.json"}})");
  WriteFile(content / "scenes/Blur.scene.json",
            std::string(R"({"format": 1, "objects": [{"name": "Hud", "components": [{"type": "Canvas", )") +
                R"("fields": {"scaleFactor": 1}}], "children": [)" + children + "]}]}");
}

// One run of the window: `seconds` on a virtual 540 x 960 screen of its own, in frames of
// 1/60 s played one after another (so what a frame shows does not hang on the machine's
// speed), then its last frame as a screenshot. `options` go to the game as they stand, after
// `variables` (NAME=value ...) in its environment.
struct Shot {
  fs::path content;
  std::string seconds;
  std::string options;
  std::string variables;
};

// What a run left: its exit status and output, and the picture.
struct ShotResult {
  int status = -1;
  std::string output;
  Picture picture;
};

// A shell command that runs `command` on a virtual screen of its own and exits with its status
// (99 when no screen starts). The server picks a free display and writes its number to
// `displayFile` once it is ready, so runs side by side (here or in other test processes) never
// share or race for one.
std::string OnScreenOfItsOwn(const std::string& command, const fs::path& displayFile) {
  const std::string display = ShellQuoted(displayFile.string());
  return "Xvfb -displayfd 3 -screen 0 540x960x24 -nolisten tcp 3>" + display +
         " >/dev/null 2>&1 & x=$!; while [ ! -s " + display +
         " ] && kill -0 $x 2>/dev/null; do sleep 0.01; done; if [ ! -s " + display +
         " ]; then echo 'no virtual screen started'; exit 99; fi; DISPLAY=:$(head -n 1 " + display + ") " + command +
         "; s=$?; kill $x; wait $x; exit $s";
}

ShotResult Take(const Shot& shot, const fs::path& dir) {
  fs::create_directories(dir / "data");
  // Under AddressSanitizer the game's leak check is off: SDL loads and unloads the system's
  // D-Bus library, whose allocations then show as leaks from an unknown module at exit. The
  // engine's own code is leak-checked by the in-process tests.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string game = "ASAN_OPTIONS=" + ShellQuoted(std::string(asan != nullptr ? asan : "") + ":detect_leaks=0") +
                           " " + shot.variables + " " + ShellQuoted(QD_GAME_BINARY) + " --content " +
                           ShellQuoted(shot.content.string()) + " --data " + ShellQuoted((dir / "data").string()) +
                           " --fixed-step --seconds " + shot.seconds + " " + shot.options + " --screenshot " +
                           ShellQuoted((dir / "shot.png").string());
  const std::string run = "sh -c " + ShellQuoted(OnScreenOfItsOwn(game, dir / "display")) + " >" +
                          ShellQuoted((dir / "out").string()) + " 2>&1";
  ShotResult result;
  const int raw = std::system(run.c_str());
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.output = ReadAll(dir / "out");
  result.picture = ReadPng(dir / "shot.png");
  return result;
}

// The window runs of the screenshot tests, started as the test program starts when those tests
// are to run: each is a process of its own, so they play beside the other tests and take the
// time of the slowest rather than of them all.
class WindowRuns : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!Wanted()) return;
    std::string pattern = (fs::temp_directory_path() / "quizdelve-window-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    probe =
        std::async(std::launch::async, [] {
          if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return std::string("Xvfb is not installed");
          const std::string command =
              "sh -c " + ShellQuoted(OnScreenOfItsOwn("true", folder / "probe")) + " >/dev/null 2>&1";
          return std::system(command.c_str()) == 0 ? std::string() : std::string("no virtual screen could be started");
        }).share();
    const fs::path bundled = QD_CONTENT_DIR;
    WriteBlurContent(folder / "blur");
    WriteFile(folder / "summary.jsonl", "{\"t\":1.0,\"call\":\"QFGameController.LevelSummary\"}\n");
    const std::vector<std::pair<std::string, Shot>> shots = {
        {"look", {fs::path(QD_TEST_FIXTURES) / "window" / "content", "2", "", ""}},
        {"glsl-es", {bundled, "1", "--pref FinishedOnboarding=1", "QD_GLSL_ES=1"}},
        {"bundled", {bundled, "2", "", ""}},
        // The bot walks into the first monster; answering nothing keeps each question up for its
        // whole countdown, from about 3 s to 13 s of the run.
        {"before-fight", {bundled, "2", "--seed 1 --pref FinishedOnboarding=1", ""}},
        {"fight", {bundled, "8", "--seed 1 --pref FinishedOnboarding=1 --bot --bot-answers none", ""}},
        {"before-summary", {bundled, "3", "", ""}},
        {"summary", {bundled, "3", "--script " + ShellQuoted((folder / "summary.jsonl").string()), ""}},
        {"blur", {folder / "blur", "0.5", "", ""}},
    };
    for (const auto& [name, shot] : shots)
      results.emplace(name, std::async(std::launch::async, Take, shot, folder / name).share());
  }

  void TearDown() override {
    for (auto& [name, result] : results) result.wait();
    results.clear();
    if (probe.valid()) probe.wait();
    probe = {};
    if (!folder.empty()) fs::remove_all(folder);
    folder.clear();
  }

  // Why no window can run here; empty when one can.
  static std::string NoScreen() { return probe.valid() ? probe.get() : std::string("the window runs did not start"); }

  // The last frame of the run of that name, once it has ended cleanly.
  static Picture LastFrame(const std::string& name) {
    const auto found = results.find(name);
    if (found == results.end()) {
      ADD_FAILURE() << "no window run named " << name;
      return {};
    }
    const ShotResult& result = found->second.get();
    EXPECT_EQ(result.status, 0) << name << ": " << result.output;
    EXPECT_EQ(result.picture.width, width) << name << ": " << result.output;
    EXPECT_EQ(result.picture.height, height) << name << ": " << result.output;
    return result.picture;
  }

 private:
  static bool Wanted() {
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < tests.total_test_suite_count(); ++i)
      if (std::string(tests.GetTestSuite(i)->name()) == "WindowScreenshotTest" && tests.GetTestSuite(i)->should_run())
        return true;
    return false;
  }

  static inline fs::path folder;
  static inline std::shared_future<std::string> probe;
  static inline std::map<std::string, std::shared_future<ShotResult>> results;
};

[[maybe_unused]] ::testing::Environment* const windowRuns = ::testing::AddGlobalTestEnvironment(new WindowRuns);

class WindowScreenshotTest : public HeadlessRun {
 protected:
  void SetUp() override {
    if (const std::string why = WindowRuns::NoScreen(); !why.empty()) GTEST_SKIP() << why;
    HeadlessRun::SetUp();
    fs::create_directories(dir / "data");
  }

  static Picture Shoot(const std::string& name) { return WindowRuns::LastFrame(name); }
};

TEST_F(WindowScreenshotTest, TheCameraShowsTheLitWorldAndTheHudIsOnTop) {
  const fs::path content = fs::path(QD_TEST_FIXTURES) / "window" / "content";
  const Picture shot = Shoot("look");
  ASSERT_EQ(shot.width, width);

  SceneAtRest scene(content, "Look", dir);
  const Camera* camera = Camera::Main(scene.world);
  ASSERT_NE(camera, nullptr);
  const Vector3 hero =
      camera->WorldToScreenPoint(scene.world.FindObject("Hero")->GetTransform().TransformPoint({0, 1, 0}));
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

// The browser compiles the same shaders as GLSL ES 3.00, which converts nothing implicitly;
// Mesa builds them that way on the desktop too, so a shader only the desktop accepts fails here.
TEST_F(WindowScreenshotTest, EveryShaderBuildsAsGlslEs) {
  const Picture shot = Shoot("glsl-es");
  ASSERT_EQ(shot.width, width);
  EXPECT_TRUE(NotBlank(shot));
}

TEST_F(WindowScreenshotTest, TheBundledGameShowsItsCoinCounter) {
  const Picture shot = Shoot("bundled");
  ASSERT_EQ(shot.width, width);
  const Rgb corner = shot.At(0, 0);
  EXPECT_GT(
      shot.Count({0, 0, width, height}, [&](Rgb p) { return p.r != corner.r || p.g != corner.g || p.b != corner.b; }),
      1000)
      << "the frame is one colour";

  SceneAtRest scene(QD_CONTENT_DIR, "Persistent", dir);
  const QFGameController* game = scene.world.FindObjectOfType<QFGameController>();
  ASSERT_NE(game, nullptr);
  const Text* coins = game->coinsText.Get();
  ASSERT_NE(coins, nullptr);
  EXPECT_GT(shot.Count(coins->GetWorldRect(), [&](Rgb p) { return Near(p, coins->color, 40); }), 50)
      << "no pixel of the coin counter's colour in its rect";
  // The floor beside and below the hero is a laid stone texture, not one flat colour: many
  // distinct colours, and sharp steps in brightness where the joints run.
  std::set<int> colours;
  int edges = 0, samples = 0;
  for (int y = height - 400; y < height - 330; ++y)
    for (int x = 20; x < 200; ++x) {
      const Rgb p = shot.At(x, y), q = shot.At(x + 1, y);
      colours.insert((p.r >> 2) << 12 | (p.g >> 2) << 6 | (p.b >> 2));
      const int step = std::abs((p.r + p.g + p.b) - (q.r + q.g + q.b));
      edges += step > 45 ? 1 : 0;
      ++samples;
    }
  EXPECT_GT(colours.size(), 60u) << "the floor looks flat";
  EXPECT_GT(edges, samples / 200) << "the floor has no joints";
  // The camera rig keeps the hero, a picture with brown hair, in the middle of the screen.
  auto hair = [](Rgb p) { return p.r > 90 && p.r < 190 && p.g > 40 && p.g < 120 && p.b < 80 && p.r > p.g + 30; };
  EXPECT_GT(shot.Count({width / 2 - 70, height / 2 - 90, 140, 180}, hair), 500)
      << "no hero in the middle of the screen";
}

// The colour an image shows most where it is opaque: its colour times its tint times its
// sprite's, a picture's taken at its middle.
std::optional<Color> FaceColor(const Image& image, const fs::path& content) {
  Color c = image.color * image.GetTint();
  const Sprite* sprite = image.sprite.Get();
  if (sprite == nullptr) return c;
  if (sprite->solid) return c * sprite->solidColor;
  const Picture picture = ReadPng(content / sprite->path);
  if (picture.width == 0) return std::nullopt;
  const Rgb middle = picture.At(picture.width / 2, picture.height / 2);
  return c * Color{middle.r / 255.0f, middle.g / 255.0f, middle.b / 255.0f, 1};
}

TEST_F(WindowScreenshotTest, AFightShowsTheQuestionAndItsFourAnswers) {
  const Picture hud = Shoot("before-fight");
  const Picture shot = Shoot("fight");
  ASSERT_EQ(shot.width, width);
  ASSERT_EQ(hud.width, width);
  EXPECT_TRUE(NotBlank(shot));

  SceneAtRest scene(QD_CONTENT_DIR, "Persistent", dir);
  const QFTriviaCombat* combat = scene.world.FindObjectOfType<QFTriviaCombat>();
  ASSERT_NE(combat, nullptr);
  const Text* question = combat->questionText.Get();
  ASSERT_NE(question, nullptr);
  const Rect questionArea = Grown(question->GetWorldRect(), 16);
  auto textColoured = [&](Rgb p) { return Near(p, question->color, 40); };
  const int inFight = shot.Count(questionArea, textColoured), onHud = hud.Count(questionArea, textColoured);
  EXPECT_GT(inFight, 150 + 2 * onHud) << "no question text in " << questionArea.x << ", " << questionArea.y << " ("
                                      << onHud << " such pixels there on the world screen)";

  // Each answer face shows in its colour as a question opens it (the blue face) over a good
  // share of its size, far more than the world screen has of it; faces of one colour add up.
  QFUIManager* ui = scene.world.FindObjectOfType<QFUIManager>();
  ASSERT_NE(ui, nullptr);
  ASSERT_EQ(combat->answerButtons.size(), 4u);
  std::vector<std::pair<Color, float>> faces;  // colour, expected pixels
  for (const Ref<Button>& ref : combat->answerButtons) {
    Button* button = ref.Get();
    ASSERT_NE(button, nullptr);
    ui->ChangeButtonColor(button, QFUIManager::ButtonColor::Blue);
    const Image* image = button->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    const std::optional<Color> face = FaceColor(*image, QD_CONTENT_DIR);
    ASSERT_TRUE(face) << "the answer face's picture cannot be read";
    const Rect r = image->GetWorldRect();
    auto same = std::find_if(faces.begin(), faces.end(), [&](const auto& f) { return f.first == *face; });
    if (same == faces.end()) same = faces.insert(faces.end(), {*face, 0.0f});
    same->second += 0.15f * r.width * r.height;
  }
  for (const auto& [face, expected] : faces) {
    auto faceColoured = [&, faceColour = face](Rgb p) { return Near(p, faceColour, 40); };
    const int found = shot.Count({0, 0, width, height}, faceColoured),
              before = hud.Count({0, 0, width, height}, faceColoured);
    EXPECT_GT(found, std::max(static_cast<int>(expected), 3 * before))
        << "answer faces of colour " << face.r << ", " << face.g << ", " << face.b << " (" << before
        << " on the world screen)";
  }
  EXPECT_GT(Changed(shot, hud, 48), width * height / 10) << "the fight looks like the world screen";
}

TEST_F(WindowScreenshotTest, AWonLevelShowsItsSummaryOverTheWorld) {
  const Picture hud = Shoot("before-summary");
  const Picture shot = Shoot("summary");
  ASSERT_EQ(shot.width, width);
  ASSERT_EQ(hud.width, width);
  EXPECT_TRUE(NotBlank(shot));

  SceneAtRest scene(QD_CONTENT_DIR, "Persistent", dir);
  const QFGameController* game = scene.world.FindObjectOfType<QFGameController>();
  ASSERT_NE(game, nullptr);
  Object* summary = game->levelCompleteObject.Get();
  ASSERT_NE(summary, nullptr);
  // The figures the game writes into the summary (answers, kills, coins).
  for (const char* path :
       {"Victory/Stats/StatAnswers/Text", "Victory/Stats/StatKills/Text", "Victory/Stats/StatCoins/Text"}) {
    Object* label = summary->FindChild(path);
    ASSERT_NE(label, nullptr) << path;
    const Text* text = label->GetComponent<Text>();
    ASSERT_NE(text, nullptr) << path;
    const Rect area = Grown(text->GetWorldRect(), 8);
    auto textColoured = [&](Rgb p) { return Near(p, text->color, 40); };
    const int shown = shot.Count(area, textColoured), before = hud.Count(area, textColoured);
    EXPECT_GT(shown, 40 + 2 * before) << path << ": " << before << " such pixels on the world screen";
  }
  EXPECT_GT(Changed(shot, hud, 48), width * height / 10) << "the summary looks like the world screen";
}

// A blurred image shows what lies behind it smoothed by its material's "_Size" and tinted by
// its "_Color", as much as the tint's alpha times its own, under its own colour; "_Size" 0
// shows no blur. Stripes 4 pixels wide behind: black columns turn into the blurred mid grey.
TEST_F(WindowScreenshotTest, ABlurredImageSmoothsAndTintsWhatLiesBehindIt) {
  const Picture shot = Shoot("blur");
  ASSERT_EQ(shot.width, width);

  auto black = [](Rgb p) { return p.r < 8 && p.g < 8 && p.b < 8; };
  // Half the blurred mid grey (about 128) shows, tinted red, under the half-black image.
  auto blurredRed = [](Rgb p) { return p.r >= 20 && p.r <= 48 && p.g < 12 && p.b < 12; };
  const Rect inBlur = Grown(blurred, -10), inSharp = Grown(sharp, -10);
  const int area = static_cast<int>(inBlur.width * inBlur.height);
  EXPECT_GT(shot.Count(inBlur, blurredRed), area / 3) << "no tinted blur";
  EXPECT_EQ(shot.Count(inBlur, black), 0) << "stripes show unblurred";
  EXPECT_GT(shot.Count(inSharp, black), static_cast<int>(inSharp.width * inSharp.height) / 3) << "a blur of size 0";
  EXPECT_EQ(shot.Count(inSharp, blurredRed), 0) << "a blur of size 0";
  EXPECT_GT(shot.Count({stripes.x, blurred.y, blurred.x - stripes.x - 2, blurred.height}, black), 500)
      << "the blur spills out";
}

}  // namespace
}  // namespace qd::test
#endif
