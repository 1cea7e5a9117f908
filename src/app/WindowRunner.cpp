#include "app/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/FrameStats.h"
#include "app/LogEcho.h"
#include "app/WindowInput.h"
#include "platform/log/Debug.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/text/Font.h"
#include "platform/widgets/InputField.h"

namespace qd {

namespace {

constexpr const char* pausedMessage = "Paused\nTap to continue";

// The window's settings: the default portrait size, or QUIZDELVE_WINDOW_SIZE=WxH (screen
// points) to try other phone screens. Throws std::runtime_error (one line) for a bad size.
SdlWindow::Settings WindowSettings() {
  SdlWindow::Settings settings;
  const char* size = std::getenv("QUIZDELVE_WINDOW_SIZE");
  if (size == nullptr || *size == '\0') return settings;
  int w = 0, h = 0;
  char tail = 0;
  if (std::sscanf(size, "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0 || w > 16384 || h > 16384)
    throw std::runtime_error(std::string("QUIZDELVE_WINDOW_SIZE '") + GameSession::OneLine(size) +
                             "': expected WIDTHxHEIGHT in screen points, as 1080x1920");
  settings.width = w;
  settings.height = h;
  return settings;
}

}  // namespace

struct WindowRunner::State {
  explicit State(Options options) : session(std::move(options)) {}

  // Window events since the last frame, into the game. False when the window was closed.
  bool TakeEvents();
  void Pace();
  // Whether this frame is drawn: every one, or with --fixed-step only the last.
  bool Drawn() const { return !session.GetOptions().fixedStep || framesLeft <= 1; }

  // Declared so that they go in the order a run closes: sound, the game, drawing, the echo.
  std::ostream* err = nullptr;
  std::optional<LogEcho> log;
  std::optional<SdlWindow> window;
  std::optional<Renderer> renderer;
  GameSession session;
  std::optional<SdlAudio> audio;
  WindowInput input;
  std::vector<WindowEvent> events;
  FrameStats stats;
  bool timed = false;
  int64_t framesLeft = 0;  // with --fixed-step
  int width = 0;
  int height = 0;
  double renderSeconds = 0;
  double start = 0;
  double previous = 0;
  double due = 0;
  int status = exitClean;
};

namespace {

Options WithPlaySeed(Options options) {
  options.UseClockSeedUnlessGiven(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                                  static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  return options;
}

}  // namespace

WindowRunner::WindowRunner(Options options) : state(std::make_unique<State>(WithPlaySeed(std::move(options)))) {}

WindowRunner::~WindowRunner() = default;

int WindowRunner::Run(std::ostream& err) {
  if (const int status = Start(err); status != exitClean) return status;
  while (Frame())
    if (!state->session.GetOptions().fixedStep) state->Pace();
  return Finish();
}

int WindowRunner::Start(std::ostream& err) {
  State& s = *state;
  s.err = &err;
  GameSession& session = s.session;
  const Options& options = session.GetOptions();
  if (!session.ReadInputs(err, SdlWindow::UserDataFolder())) return exitBadInput;
  s.timed = options.EndsByItself();
  if (options.journalFile) err << "quizdelve: --journal belongs to headless runs; the window ignores it\n";

  session.MakeWorld();
  s.log.emplace(err);
  try {
    s.window.emplace(WindowSettings());
    s.renderer.emplace(Renderer::Settings{session.Config().contentDir, Font::InContent(session.Config().contentDir)});
  } catch (const std::exception& e) {
    err << "quizdelve: " << GameSession::OneLine(e.what()) << '\n';
    return exitBadInput;
  }
  Debug::Log("OpenGL " + s.window->GlDescription());

  session.StartServices();
  Services& services = session.GetServices();
  services.UseClipboard(std::make_unique<SdlClipboard>());
  services.UseUrlOpener(std::make_unique<SdlUrlOpener>());
  // The desktop has nothing to shake, and a log line per buzz would bury the console's strip.

  s.audio.emplace(session.Config().contentDir);
  s.audio->Open();

  World& world = session.GetWorld();
  s.input.AddStages(world);
  world.AddStage(FrameStage::Render, [&s](World& w) {
    if (!s.Drawn()) return;
    const double begin = SdlWindow::Seconds();
    s.renderer->Draw(w, s.width, s.height);
    if (s.input.Pause().IsFrozen()) s.renderer->DrawVeil(pausedMessage, s.width, s.height);
    // Timings only mean something once the GPU is done.
    if (s.session.GetOptions().frameStatsFile) s.renderer->Finish();
    s.renderSeconds = SdlWindow::Seconds() - begin;
  });

  s.window->DrawableSize(s.width, s.height);
  world.screen.width = s.width;
  world.screen.height = s.height;
  if (!session.LoadFirstScene(err)) return exitBadInput;
  session.AddPlayers();

  s.framesLeft = std::max<int64_t>(options.FrameCount(), 1);  // a screenshot needs a frame
  s.start = SdlWindow::Seconds();
  s.previous = s.start;
  s.due = s.start;
  return exitClean;
}

bool WindowRunner::State::TakeEvents() {
  events.clear();
  window->PollEvents(events);
  return input.Take(events, session.GetWorld());
}

bool WindowRunner::Frame() {
  State& s = *state;
  if (!s.TakeEvents()) return false;
  World& world = s.session.GetWorld();
  s.window->DrawableSize(s.width, s.height);
  world.screen.width = s.width;
  world.screen.height = s.height;

  const bool fixedStep = s.session.GetOptions().fixedStep;
  const double now = SdlWindow::Seconds();
  s.session.Step(fixedStep ? GameSession::fixedFrameSeconds : static_cast<float>(now - s.previous));
  s.previous = now;
  if (fixedStep) --s.framesLeft;
  s.window->SetTextInput(InputField::Focused(world) != nullptr);
  s.audio->Update();
  s.stats.Add(SdlWindow::Seconds() - now - s.renderSeconds, s.renderSeconds);

  bool goOn = true;
  const Options& options = s.session.GetOptions();
  const bool over = fixedStep ? s.framesLeft <= 0 : SdlWindow::Seconds() - s.start >= options.seconds;
  if (s.timed && over) {
    std::string error;
    if (options.screenshotFile && !s.renderer->SaveScreenshot(*options.screenshotFile, s.width, s.height, error)) {
      *s.err << "quizdelve: " << error << '\n';
      s.status = exitErrorsLogged;
    }
    goOn = false;
  }
  if (s.Drawn()) s.window->Swap();
  return goOn;
}

// Vsync paces the loop where the driver has it; the sleep caps it where it has not.
void WindowRunner::State::Pace() {
  const World& world = session.GetWorld();
  const int rate = world.time.targetFrameRate > 0 ? world.time.targetFrameRate : 60;
  due += 1.0 / rate;
  const double after = SdlWindow::Seconds();
  if (after < due)
    SdlWindow::Sleep(due - after);
  else if (after - due > 0.1)
    due = after;  // far behind: start afresh rather than rush to catch up
}

int WindowRunner::Finish() {
  State& s = *state;
  const double elapsed = SdlWindow::Seconds() - s.start;
  if (const auto& file = s.session.GetOptions().frameStatsFile) {
    std::string error;
    if (!s.stats.Write(*file, elapsed, s.window->GlDescription(), error)) {
      *s.err << "quizdelve: " << error << '\n';
      s.status = exitErrorsLogged;
    }
  }
  return s.session.Finish(*s.err, s.status);
}

}  // namespace qd
