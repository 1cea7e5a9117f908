#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace qd {

class World;

// Scripted input for a run (headless or in a window): JSON lines, one action each, with "t" in seconds of real
// time since the start (blank lines are skipped):
//   {"t":1.0,"pointer":"down|move|up","x":..,"y":..}   screen pixels, origin bottom left
//   {"t":2.0,"click":"Root/Child"}                     a root object by name, then a child path
//   {"t":2.5,"answer":"correct|wrong"}
//   {"t":3.0,"call":"Class.Operation"}                  on the single live instance, no argument
//   {"t":3.5,"key":"F1","action":"down|up"}             no action: down now, up the next frame
//   {"t":4.0,"text":"abc"}                              typed (UTF-8) into the field being edited
// An action fires in the first frame whose real time has reached its t; actions due in the
// same frame fire in file order. Pointer and key actions are queued before that frame samples
// its input; clicks, calls and answers run right after the sampling, before any tick of the
// frame (so their log entries carry that frame's number); typed text runs with them. Trouble while playing (no such
// object, class or operation; no live instance or more than one; a click no widget takes; an
// answer with no question to answer; text with no field being edited) is a warning on the log stream and the script
// goes on.
class ScriptPlayer {
 public:
  // A script that cannot be played: "<file>:<line>: <reason>", or "<file>:<line>:<col>:" for
  // JSON syntax, or "<file>: <reason>" for an unreadable file.
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  enum class Kind { Pointer, Click, Key, Call, Answer, Text };
  enum class KeyStep { Press, Down, Up };  // Press: down, then up on the next frame

  struct Action {
    double t = 0;  // [s of real time since the start]
    int line = 0;  // 1-based line in the script file
    Kind kind = Kind::Pointer;
    PointerAction pointer = PointerAction::Down;
    Vector2 position;    // [pixels, origin bottom left]
    std::string target;  // click path, "Class.Operation", or the typed text
    KeyCode key = KeyCode::None;
    KeyStep keyStep = KeyStep::Press;
    bool correct = false;  // answer
  };

  // Carries out an answer action. Returns an empty string when it clicked an answer, else why
  // it could not ("no combat is on"), which the player reports as a warning.
  using AnswerHandler = std::function<std::string(World& world, bool correct)>;

  ScriptPlayer() = default;
  static ScriptPlayer Load(const std::filesystem::path& file);
  // `fileName` labels errors only.
  static ScriptPlayer Parse(std::string_view text, const std::string& fileName);

  // Call just before each frame with the real time that frame will have [s since the start]:
  // queues the due pointer and key actions and keeps the other due ones for RunFrameActions.
  void QueueFrameInput(World& world, double frameRealTime);
  // Call inside that frame once its input is sampled (FrameStage::Input): runs the clicks,
  // calls and answers kept by QueueFrameInput.
  void RunFrameActions(World& world);

  void SetAnswerHandler(AnswerHandler handler) { answerHandler = std::move(handler); }
  const std::vector<Action>& Actions() const { return actions; }
  size_t PendingCount() const { return actions.size() - fired; }

 private:
  void RunAction(World& world, const Action& action);
  void Click(World& world, const Action& action);
  void Call(World& world, const Action& action);
  void Type(World& world, const Action& action);
  std::string Where(const Action& action) const;  // " (<file>:<line>)"

  std::string fileName;
  std::vector<Action> actions;         // file order
  std::vector<size_t> byTime;          // indices into actions, stably sorted by t
  size_t fired = 0;                    // how many of byTime have fired
  std::vector<KeyCode> keysToRelease;  // key presses to lift on the next frame
  std::vector<size_t> frameActions;    // clicks, calls and answers due in the coming frame
  AnswerHandler answerHandler;
};

}  // namespace qd
