/*
 * Runs one game on a web page through callbacks rather than a loop of its own. Start asks for the
 * stored data folder; once that has loaded, Begin builds the world, canvas, services and stages,
 * then hands Frame to the browser. Frame takes input and advances the session until it returns
 * false, after End has written the results and reported the exit status. These steps share one
 * State on the heap, which the callbacks reach by pointer or reference, so the runner must outlive
 * them.
 */
#include "app/WebRunner.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/CombatScreen.h"
#include "app/FrameStats.h"
#include "app/LogEcho.h"
#include "app/RunJournal.h"
#include "app/WindowInput.h"
#include "platform/log/Debug.h"
#include "platform/render/Renderer.h"
#include "platform/text/Font.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebClipboard.h"
#include "platform/web/WebDataFolder.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebUrlOpener.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RectTransform.h"

namespace qd {

namespace {

constexpr const char* pausedMessage = "Paused\nTap to continue";
constexpr const char* heldElsewhere =
    "Quizdelve is already open in another tab of this browser.\nClose it, then reload this page.";

}  // namespace

// Members are destroyed in reverse order: audio and input go before the session whose stages refer
// to the input, the session before the renderer, and the renderer before the canvas with its WebGL
// context.
struct WebRunner::State {
  State(Options options, int frames) : session(std::move(options)), fixedFrames(frames) {}

  std::ostream* err = nullptr;
  std::optional<LogEcho> log;
  std::optional<WebCanvas> canvas;
  std::optional<Renderer> renderer;
  GameSession session;
  RunJournal journal;
  std::optional<WebAudio> audio;
  WindowInput input;
  std::vector<WindowEvent> events;
  FrameStats stats;
  double renderSeconds = 0;
  double begun = 0;
  int fixedFrames = 0;
  int width = 0;
  int height = 0;
  // -1 means no limit: Frame counts down only from a positive number and ends the run at exactly
  // 0.
  int64_t framesLeft = -1;  // with --seconds
  double previous = 0;
  bool started = false;
};

WebRunner::WebRunner(Options options, int fixedFrames)
    : state(std::make_unique<State>(std::move(options), fixedFrames)) {}

WebRunner::~WebRunner() = default;

void WebRunner::Start(std::ostream& err) {
  // Kept for Frame's callbacks and End, so the stream must live as long as the run, not just this
  // call.
  state->err = &err;
  WebDataFolder::Load([this](WebDataFolder::Status status, const std::string& problem) {
    if (status == WebDataFolder::Status::HeldElsewhere) {
      WebPage::Say(heldElsewhere);
      *state->err << "quizdelve: the data folder is held by another tab\n";
      WebPage::Finished(GameSession::exitBadInput);
      return;
    }
    if (status == WebDataFolder::Status::Failed) {
      WebPage::Say("Quizdelve cannot start: " + problem);
      *state->err << "quizdelve: " << problem << '\n';
      WebPage::Finished(GameSession::exitBadInput);
      return;
    }
    Begin();
  });
}

void WebRunner::Begin() {
  State& s = *state;
  std::ostream& err = *s.err;
  GameSession& session = s.session;
  // Returns nothing, so "return fail(...)" reports the problem and leaves Begin before RunFrames
  // is reached, and no frame is played.
  const auto fail = [](int status) {
    WebPage::Say("Quizdelve cannot start; the browser's console says why.");
    WebPage::Finished(status);
  };
  if (!session.ReadInputs(err, std::filesystem::path(WebDataFolder::path))) return fail(GameSession::exitBadInput);
  const Options& options = session.GetOptions();
  session.MakeWorld();
  s.log.emplace(err);
  if (options.journalFile && !s.journal.Open(*options.journalFile, session, err))
    return fail(GameSession::exitBadInput);
  try {
    s.canvas.emplace();
    s.renderer.emplace(Renderer::Settings{session.Config().contentDir, Font::InContent(session.Config().contentDir)});
  } catch (const std::exception& e) {
    err << "quizdelve: " << GameSession::OneLine(e.what()) << '\n';
    return fail(GameSession::exitBadInput);
  }
  Debug::Log("WebGL " + s.canvas->GlDescription());

  session.StartServices();
  // Each preference write goes on to the browser's lasting storage.
  session.Prefs().SetSavedListener([] { WebDataFolder::Sync(); });
  Services& services = session.GetServices();
  services.UseClipboard(std::make_unique<WebClipboard>());
  services.UseUrlOpener(std::make_unique<WebUrlOpener>());
  s.journal.ListenToServices(session);

  s.audio.emplace(session.Config().contentDir);
  s.audio->Open();

  World& world = session.GetWorld();
  s.input.AddStages(world);
  // Adds its time to renderSeconds so that Frame can separate drawing from the rest of the step.
  // The veil is drawn last because it covers the scene.
  world.AddStage(FrameStage::Render, [&s](World& w) {
    const double begin = WebCanvas::Seconds();
    s.renderer->Draw(w, s.width, s.height);
    if (s.input.Pause().IsFrozen()) s.renderer->DrawVeil(pausedMessage, s.width, s.height);
    // Timings only mean something once the GPU is done.
    if (s.session.GetOptions().frameStatsFile) s.renderer->Finish();
    s.renderSeconds += WebCanvas::Seconds() - begin;
  });
  // Set before the first scene loads, so that anything reading the screen size during loading
  // finds the canvas's real one.
  s.canvas->DrawableSize(s.width, s.height);
  world.screen.width = s.width;
  world.screen.height = s.height;
  if (!session.LoadFirstScene(err)) {
    s.journal.WriteFinalState(session);
    return fail(GameSession::exitBadInput);
  }
  session.AddPlayers();
  if (options.secondsGiven) s.framesLeft = options.FrameCount();
  // Read after loading, so the first real-time step does not include the time spent on setup.
  s.previous = WebCanvas::Seconds();
  s.begun = s.previous;
  WebPage::RunFrames([this] { return Frame(); });
}

bool WebRunner::Frame() {
  State& s = *state;
  // The first frame plays even on a held page, because it is the one that reports Started. Later,
  // moving "previous" along while held keeps the wait out of the next step's length.
  if (s.started && WebPage::Held()) {
    s.previous = WebCanvas::Seconds();
    return true;
  }
  World& world = s.session.GetWorld();
  s.events.clear();
  s.canvas->PollEvents(s.events);
  s.input.Take(s.events, world);
  s.canvas->DrawableSize(s.width, s.height);
  world.screen.width = s.width;
  world.screen.height = s.height;

  const double now = WebCanvas::Seconds();
  const int steps = s.fixedFrames > 0 ? s.fixedFrames : 1;
  // With 10 fixed frames per refresh and 25 left, three refreshes play 10, 10 and 5 steps; the
  // third leaves 0 and ends the run. On real time there is a single step, so the elapsed time is
  // applied once.
  for (int i = 0; i < steps && s.framesLeft != 0; ++i) {
    const double begin = WebCanvas::Seconds();
    s.renderSeconds = 0;
    s.session.Step(s.fixedFrames > 0 ? fixedFrameSeconds : static_cast<float>(now - s.previous));
    // The Render stage has filled renderSeconds by now: a step of 10 ms with 4 ms of drawing is
    // recorded as 6 ms and 4 ms.
    s.stats.Add(WebCanvas::Seconds() - begin - s.renderSeconds, s.renderSeconds);
    if (s.framesLeft > 0) --s.framesLeft;
  }
  // This is the time read before the steps, so what they took counts towards the next real-time
  // step.
  s.previous = now;
  s.canvas->SetTextInput(InputField::Focused(world) != nullptr);
  s.audio->Update();
  if (!s.started) {
    s.started = true;
    WebPage::Started();
  }
  if (s.framesLeft != 0) return true;
  End();
  return false;
}

void WebRunner::End() {
  State& s = *state;
  s.journal.WriteFinalState(s.session);
  int status = GameSession::exitClean;
  if (const auto& file = s.session.GetOptions().frameStatsFile) {
    std::string error;
    if (!s.stats.Write(*file, WebCanvas::Seconds() - s.begun, s.canvas->GlDescription(), error)) {
      *s.err << "quizdelve: " << error << '\n';
      status = GameSession::exitErrorsLogged;
    }
  }
  status = s.session.Finish(*s.err, status);
  // A journal failure only replaces a clean status, so a status that already reports a problem is
  // kept.
  if (status == GameSession::exitClean && s.journal.Failed()) status = GameSession::exitErrorsLogged;
  // Requested before the page hears that the run is over, so the final state of the data folder is
  // handed on for storing first.
  WebDataFolder::Sync();
  WebPage::Finished(status);
}

std::string WebRunner::StateJson() {
  // Until the first frame is done the world may not exist yet, so the page gets the JSON text
  // null.
  if (!state->started) return "null";
  return RunJournal::State(state->session).dump();
}

std::string WebRunner::AnswersJson() {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["width"] = state->width;
  out["height"] = state->height;
  nlohmann::ordered_json answers = nlohmann::ordered_json::array();
  if (state->started) {
    World& world = state->session.GetWorld();
    // Right answers are listed before wrong ones. Before the first frame the list stays empty, but
    // the object still has all its keys.
    for (const bool correct : {true, false}) {
      for (Button* button : CombatScreen::ClickableAnswers(world, correct)) {
        const RectTransform* rect = button->GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        const Rect r = rect->GetWorldRect();
        // Each inner pair begins with a string, so nlohmann::json turns the list into an object
        // rather than a nested array.
        answers.push_back({{"correct", correct}, {"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}});
      }
    }
  }
  out["answers"] = answers;
  return out.dump();
}

}  // namespace qd
