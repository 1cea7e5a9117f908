#include "app/WindowRunner.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>
#include <vector>

#include "app/Bot.h"
#include "app/CombatScreen.h"
#include "app/FocusPause.h"
#include "app/FrameStats.h"
#include "app/GameConfig.h"
#include "flow/RegisterGameTypes.h"
#include "app/RunSetup.h"
#include "combat/JSONReader.h"
#include "platform/EngineTypes.h"
#include "platform/core/World.h"
#include "platform/data/PrefsStore.h"
#include "platform/data/SceneLoader.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/log/Debug.h"
#include "platform/log/LogStream.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/Services.h"
#include "platform/time/Time.h"
#include "platform/widgets/InputField.h"

namespace qd {

namespace {

constexpr const char* fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* pausedMessage = "Paused\nTap to continue";

// Echoes the log stream to the terminal and counts what makes the run fail.
class LogEcho {
 public:
  explicit LogEcho(std::ostream& out) {
    id = LogStream::Instance().Subscribe([this, &out](const std::string& message, const std::string&, LogType type) {
      out << "quizdelve: [" << LogTypeName(type) << "] " << RunSetup::OneLine(message) << '\n';
      if ((type == LogType::Error || type == LogType::Exception) && errors++ == 0) first = message;
    });
  }
  ~LogEcho() { LogStream::Instance().Unsubscribe(id); }
  LogEcho(const LogEcho&) = delete;
  LogEcho& operator=(const LogEcho&) = delete;

  int errors = 0;
  std::string first;

 private:
  int id = 0;
};

// The pointer as the game sees it, between the window and the focus pause.
class PointerGate {
 public:
  void Handle(const WindowEvent& event, World& world, FocusPause& pause) {
    switch (event.action) {
      case PointerAction::Down:
        if (pause.Press(world.time)) return;
        held = true;
        break;
      case PointerAction::Move:
        if (pause.IsFrozen() || !held) return;
        break;
      case PointerAction::Up:
        if (pause.Release() || !held) return;
        held = false;
        break;
    }
    last = event.position;
    world.input.QueuePointer(event.action, event.position);
  }
  // A finger still down when the window goes away is lifted for the game.
  void Lift(World& world) {
    if (!held) return;
    held = false;
    world.input.QueuePointer(PointerAction::Up, last);
  }

 private:
  bool held = false;
  Vector2 last;
};

}  // namespace

int WindowRunner::Run(std::ostream& err) {
  GameConfig config;
  std::optional<ScriptPlayer> script;
  if (!RunSetup::LoadInputs(options, config, script, err)) return exitBadInput;
  std::filesystem::path dataDir =
      options.dataDir ? std::filesystem::path(*options.dataDir) : SdlWindow::UserDataFolder();
  std::error_code ec;
  if (!dataDir.empty()) std::filesystem::create_directories(dataDir, ec);
  if (dataDir.empty() || !std::filesystem::is_directory(dataDir, ec)) {
    err << "quizdelve: " << (dataDir.empty() ? std::string("no user data folder") : dataDir.string())
        << ": cannot use as data folder\n";
    return exitBadInput;
  }
  const bool timed = options.secondsGiven || options.screenshotFile || options.frameStatsFile;
  if (options.journalFile) err << "quizdelve: --journal belongs to headless runs; the window ignores it\n";

  RegisterGameTypes();  // the engine's classes too; registering again changes nothing
  LogEcho log(err);

  std::optional<SdlWindow> window;
  std::optional<Renderer> renderer;
  try {
    window.emplace(SdlWindow::Settings{});
    renderer.emplace(Renderer::Settings{config.contentDir, fontFile});
  } catch (const std::exception& e) {
    err << "quizdelve: " << RunSetup::OneLine(e.what()) << '\n';
    return exitBadInput;
  }
  Debug::Log("OpenGL " + window->GlDescription());

  SceneLoader loader(config.contentDir);  // outlives the world, which builds scenes with it
  RegisterEngineAssetLoaders(loader.Assets());
  World world;
  world.random.Seed(options.seed);
  world.SetSceneBuilder(loader.Builder());

  PrefsStore prefs(dataDir / "prefs.json");
  Services services(world);
  RunSetup::UseStandardServices(services, prefs, config, dataDir, options);
  services.UseClipboard(std::make_unique<SdlClipboard>());
  services.UseUrlOpener(std::make_unique<SdlUrlOpener>());
  // The desktop has nothing to shake, and a log line per buzz would bury the console's strip.

  SdlAudio audio(config.contentDir);
  audio.Open();

  if (script) {
    script->SetAnswerHandler([](World& w, bool correct) { return CombatScreen::ClickAnswer(w, correct); });
    world.AddStage(FrameStage::Input, [&script](World& w) { script->RunFrameActions(w); });
  }
  // Typed text reaches the edited field inside the frame, as a script's text does.
  std::string typed;
  world.AddStage(FrameStage::Input, [&typed](World& w) {
    if (typed.empty()) return;
    if (InputField* field = InputField::Focused(w)) field->AppendText(typed);
    typed.clear();
  });
  std::optional<Bot> bot;
  if (options.bot) {
    bot.emplace(options.botAnswers, options.seed);
    world.AddStage(FrameStage::Input, [&bot](World& w) { bot->Act(w); });
  }

  FocusPause pause;
  PointerGate pointer;
  int width = 0, height = 0;
  double renderSeconds = 0;
  world.AddStage(FrameStage::Render, [&](World& w) {
    const double begin = SdlWindow::Seconds();
    renderer->Draw(w, width, height);
    if (pause.IsFrozen()) renderer->DrawVeil(pausedMessage, width, height);
    // Timings only mean something once the GPU is done.
    if (options.frameStatsFile) renderer->Finish();
    renderSeconds = SdlWindow::Seconds() - begin;
  });

  JSONReader::SetContentRoot(config.contentDir);
  window->DrawableSize(width, height);
  world.screen.width = width;
  world.screen.height = height;
  world.LoadSceneAdditive(config.firstScene);
  world.ProcessSceneLoads();

  FrameStats stats;
  std::vector<WindowEvent> events;
  const double start = SdlWindow::Seconds();
  double previous = start;
  double due = start;
  int status = exitClean;
  for (bool quit = false; !quit;) {
    events.clear();
    window->PollEvents(events);
    for (const WindowEvent& event : events) {
      switch (event.kind) {
        case WindowEvent::Kind::Quit:
          quit = true;
          break;
        case WindowEvent::Kind::FocusLost:
          pointer.Lift(world);
          pause.FocusLost(world.time);
          break;
        case WindowEvent::Kind::FocusGained:
          pause.FocusGained();
          break;
        case WindowEvent::Kind::Pointer:
          pointer.Handle(event, world, pause);
          break;
        case WindowEvent::Kind::Key:
          if (!pause.IsFrozen() || !event.down) world.input.QueueKey(event.key, event.down);
          break;
        case WindowEvent::Kind::Text:
          if (!pause.IsFrozen()) typed += event.text;
          break;
      }
    }
    if (quit) break;
    window->DrawableSize(width, height);
    world.screen.width = width;
    world.screen.height = height;

    const double now = SdlWindow::Seconds();
    const double frameBegin = now;
    const float dt = static_cast<float>(now - previous);
    // The frame's real time as World::Frame will count it (capped there).
    if (script)
      script->QueueFrameInput(world,
                              world.time.realtimeSinceStartup + static_cast<double>(std::min(dt, Time::maxFrameTime)));
    world.Frame(dt);
    previous = now;
    window->SetTextInput(InputField::Focused(world) != nullptr);
    audio.Update();
    const double frameSeconds = SdlWindow::Seconds() - frameBegin;
    stats.Add(frameSeconds - renderSeconds, renderSeconds);

    if (timed && SdlWindow::Seconds() - start >= options.seconds) {
      std::string error;
      if (options.screenshotFile && !renderer->SaveScreenshot(*options.screenshotFile, width, height, error)) {
        err << "quizdelve: " << error << '\n';
        status = exitErrorsLogged;
      }
      quit = true;
    }
    window->Swap();
    // Vsync paces the loop where the driver has it; the sleep caps it where it has not.
    const int rate = world.time.targetFrameRate > 0 ? world.time.targetFrameRate : 60;
    due += 1.0 / rate;
    const double after = SdlWindow::Seconds();
    if (after < due)
      SdlWindow::Sleep(due - after);
    else if (after - due > 0.1)
      due = after;  // far behind: start afresh rather than rush to catch up
  }
  const double elapsed = SdlWindow::Seconds() - start;

  if (options.frameStatsFile) {
    std::string error;
    if (!stats.Write(*options.frameStatsFile, elapsed, window->GlDescription(), error)) {
      err << "quizdelve: " << error << '\n';
      status = exitErrorsLogged;
    }
  }
  if (log.errors > 0) {
    err << "quizdelve: " << log.errors << (log.errors == 1 ? " error" : " errors")
        << " reached the log during the run; the first: " << RunSetup::OneLine(log.first) << '\n';
    return exitErrorsLogged;
  }
  return status;
}

}  // namespace qd
