/*
 * Turns a script of JSON lines into checked actions and plays them into a running world frame by
 * frame. Parsing is strict and throws at the first bad line, whereas playing reports trouble and
 * carries on. In each frame QueueFrameInput must come before RunFrameActions: the first advances
 * `fired` through `byTime`, sends pointer and key actions to the world's input and leaves the
 * other indices in `frameActions`, which the second empties. Targets are looked up only when their
 * action runs, so a script may name objects that do not exist yet when it is loaded.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Failure.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/data/Json.h"
#include "platform/log/Debug.h"
#include "platform/math/TextFormat.h"
#include "platform/time/Time.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/InputField.h"

namespace qd {

namespace {

// A line must hold exactly one of these members. A new kind needs an entry here and its own branch
// in ParseAction, whose final else treats whatever is left as an answer.
const char* const actionKeys[] = {"pointer", "click", "key", "call", "answer", "text"};

// Reads the members of one script line and sends every complaint through Fail, which puts the file
// and line in front. It keeps references only, so it must not outlive the document and the label
// it was given.
class LineParser {
 public:
  LineParser(const nlohmann::json& doc, const std::string& where) : doc(doc), where(where) {}

  [[noreturn]] void Fail(const std::string& reason) const { throw ScriptPlayer::Error(where + ": " + reason); }

  const nlohmann::json& Member(const char* name) const {
    const auto it = doc.find(name);
    if (it == doc.end()) Fail(std::string("no \"") + name + "\"");
    return *it;
  }
  double Number(const char* name) const {
    const nlohmann::json& value = Member(name);
    // There is no conversion from text: "t":"1" is refused just like a missing number.
    if (!value.is_number() || !std::isfinite(value.get<double>()))
      Fail(std::string("\"") + name + "\" should be a number");
    return value.get<double>();
  }
  std::string String(const char* name) const {
    const nlohmann::json& value = Member(name);
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
      Fail(std::string("\"") + name + "\" should be a non-empty string");
    return value.get<std::string>();
  }
  // Every member is one the action uses, so a misspelt one is not silently ignored.
  void OnlyMembers(std::initializer_list<const char*> allowed) const {
    for (const auto& item : doc.items()) {
      const std::string& name = item.key();
      if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return name == a; }))
        Fail("unknown member \"" + TextFormat::Shown(name, 80) + "\"");
    }
  }

 private:
  const nlohmann::json& doc;
  const std::string& where;
};

// Checks from the outside in: an object, a valid time, a single action member, no stray members,
// then the values of that kind. Code that plays an action can therefore rely on its fields without
// checking them again.
ScriptPlayer::Action ParseAction(const nlohmann::json& doc, const std::string& where, int line) {
  LineParser in(doc, where);
  if (!doc.is_object()) in.Fail("expected an object");
  ScriptPlayer::Action action;
  action.line = line;
  action.t = in.Number("t");
  if (action.t < 0) in.Fail("\"t\" should not be negative");

  const char* kindKey = nullptr;
  for (const char* key : actionKeys) {
    if (!doc.contains(key)) continue;
    // The loop follows the order of `actionKeys`, not that of the line, so a line with "key"
    // before "click" is still reported as "click" and "key".
    if (kindKey != nullptr) in.Fail(std::string("one action per line, found \"") + kindKey + "\" and \"" + key + "\"");
    kindKey = key;
  }
  if (kindKey == nullptr) in.Fail("no action (pointer, click, key, call, answer or text)");
  const std::string kind = kindKey;

  if (kind == "pointer") {
    in.OnlyMembers({"t", "pointer", "x", "y"});
    action.kind = ScriptPlayer::Kind::Pointer;
    const std::string pointer = in.String("pointer");
    if (pointer == "down")
      action.pointer = PointerAction::Down;
    else if (pointer == "move")
      action.pointer = PointerAction::Move;
    else if (pointer == "up")
      action.pointer = PointerAction::Up;
    else
      in.Fail("\"pointer\" should be down, move or up");
    action.position = Vector2{static_cast<float>(in.Number("x")), static_cast<float>(in.Number("y"))};
  } else if (kind == "click") {
    in.OnlyMembers({"t", "click"});
    action.kind = ScriptPlayer::Kind::Click;
    action.target = in.String("click");
  } else if (kind == "key") {
    in.OnlyMembers({"t", "key", "action"});
    action.kind = ScriptPlayer::Kind::Key;
    const std::string name = in.String("key");
    action.key = KeyCodeFromName(name);
    if (action.key == KeyCode::None) in.Fail("unknown key \"" + name + "\"");
    // Without "action" the step keeps its default, Press, which QueueFrameInput lifts again one
    // frame later.
    if (doc.contains("action")) {
      const std::string step = in.String("action");
      if (step == "down")
        action.keyStep = ScriptPlayer::KeyStep::Down;
      else if (step == "up")
        action.keyStep = ScriptPlayer::KeyStep::Up;
      else
        in.Fail("\"action\" should be down or up");
    }
  } else if (kind == "call") {
    in.OnlyMembers({"t", "call"});
    action.kind = ScriptPlayer::Kind::Call;
    action.target = in.String("call");
    const size_t dot = action.target.find('.');
    // Both sides of the first dot need text: ".Run" fails with the dot at 0, "Menu" has no dot,
    // and in "Menu." the dot is at 4 and 4 + 1 equals the size. Call splits at the same dot and
    // relies on this check.
    if (dot == 0 || dot == std::string::npos || dot + 1 == action.target.size())
      in.Fail("\"call\" should be \"Class.Operation\"");
  } else if (kind == "text") {
    in.OnlyMembers({"t", "text"});
    action.kind = ScriptPlayer::Kind::Text;
    action.target = in.String("text");
  } else {
    in.OnlyMembers({"t", "answer"});
    action.kind = ScriptPlayer::Kind::Answer;
    const std::string answer = in.String("answer");
    if (answer != "correct" && answer != "wrong") in.Fail("\"answer\" should be correct or wrong");
    action.correct = answer == "correct";
  }
  return action;
}

Object* RootNamed(const World& world, std::string_view name) {
  // The world lists no roots, so find them above the first active object of that name and
  // above every component; objects without any component below them are no click target.
  auto rootOf = [](Object* object) {
    while (object->GetTransform().GetParent() != nullptr) object = &object->GetTransform().GetParent()->GetObject();
    return object;
  };
  auto fits = [&](Object* object) {
    return object->GetTransform().GetParent() == nullptr && object->name == name && object->IsActiveInHierarchy() &&
           !object->IsDestroyed();
  };
  // The quick lookup may return a child that shares the name, or nothing; only an active object
  // without a parent is accepted, otherwise the scan below decides. Among several fitting roots
  // the scan takes the one met first in component order.
  if (Object* first = world.FindObject(name); first != nullptr && fits(first)) return first;
  for (Component* component : world.AllComponents()) {
    Object* root = rootOf(&component->GetObject());
    if (fits(root)) return root;
  }
  return nullptr;
}

// Splits at the first slash only: "Root/Panel/Ok" looks up the root "Root" and hands "Panel/Ok" to
// FindChild. Without a slash the whole path is the root's name. The child needs its own activity
// check, because it can be inactive below an active root.
Object* FindPath(const World& world, std::string_view path) {
  const size_t slash = path.find('/');
  Object* root = RootNamed(world, path.substr(0, slash));
  if (root == nullptr || slash == std::string_view::npos) return root;
  Object* found = root->FindChild(path.substr(slash + 1));
  return found != nullptr && found->IsActiveInHierarchy() ? found : nullptr;
}

}  // namespace

ScriptPlayer ScriptPlayer::Load(const std::filesystem::path& file) {
  std::string text;
  try {
    text = Json::ReadFile(file);
  } catch (const JsonError& e) {
    // Rethrown as Error, so callers meet the same type for an unreadable file as for a bad line.
    throw Error(e.what());
  }
  return Parse(text, file.string());
}

ScriptPlayer ScriptPlayer::Parse(std::string_view text, const std::string& fileName) {
  ScriptPlayer player;
  player.fileName = fileName;
  int lineNumber = 0;
  size_t start = 0;
  // The comparison includes the end so that a last line without a newline is read too. For "a\n",
  // of size 2, the second pass starts at 2, sees an empty line and moves start to 3, which ends
  // the loop. An empty text gives a player with no actions.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank lines are skipped, so that reported numbers match the file.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;

    const std::string where = fileName + ":" + std::to_string(lineNumber);
    nlohmann::json doc;
    try {
      // Each line is parsed on its own, so the error's column counts within that line; the line
      // number has to be added here.
      doc = Json::Parse(line, fileName);
    } catch (const JsonError& e) {
      throw Error(where + (e.Column() > 0 ? ":" + std::to_string(e.Column()) : "") + ": " + e.Reason());
    }
    player.actions.push_back(ParseAction(doc, where, lineNumber));
  }
  // Sorts indices rather than the actions, which stay in file order. Times 2, 1, 1 give `byTime`
  // 1, 2, 0; the stable sort keeps the two equal times in file order.
  player.byTime.resize(player.actions.size());
  for (size_t i = 0; i < player.byTime.size(); ++i) player.byTime[i] = i;
  std::stable_sort(player.byTime.begin(), player.byTime.end(),
                   [&](size_t a, size_t b) { return player.actions[a].t < player.actions[b].t; });
  return player;
}

void ScriptPlayer::QueueFrameInput(World& world, double frameRealTime) {
  // Releases go in before this frame's own actions, so a key pressed again in the very next frame
  // goes up and then down. Clearing the list here leaves room for the presses queued below.
  for (KeyCode key : keysToRelease) world.input.QueueKey(key, false);
  keysToRelease.clear();

  std::vector<size_t> due;
  // An action may lie up to the tolerance past the frame's time and still fire. Since `byTime` is
  // sorted, the loop can stop at the first action not yet due, and `fired` never goes back, so
  // each action fires once.
  while (fired < byTime.size() && actions[byTime[fired]].t <= frameRealTime + Time::dueTolerance)
    due.push_back(byTime[fired++]);
  // byTime orders by t; within one frame the file order rules.
  std::sort(due.begin(), due.end());
  for (size_t index : due) {
    const Action& action = actions[index];
    if (action.kind == Kind::Pointer) {
      world.input.QueuePointer(action.pointer, action.position);
    } else if (action.kind == Kind::Key) {
      // Press and Down both queue a key down; only Press also notes the key for release.
      world.input.QueueKey(action.key, action.keyStep != KeyStep::Up);
      if (action.keyStep == KeyStep::Press) keysToRelease.push_back(action.key);
    } else {
      frameActions.push_back(index);
    }
  }
}

void ScriptPlayer::RunFrameActions(World& world) {
  std::vector<size_t> now;
  // The list is emptied before anything runs, so the loop walks a vector of its own and no index
  // is left over for the next frame.
  now.swap(frameActions);
  for (size_t index : now) RunAction(world, actions[index]);
}

std::string ScriptPlayer::Where(const Action& action) const {
  return " (" + fileName + ":" + std::to_string(action.line) + ")";
}

void ScriptPlayer::RunAction(World& world, const Action& action) {
  switch (action.kind) {
    case Kind::Click:
      // A failing click handler ends this action only, as any failing operation would.
      Failure::Guard("ScriptPlayer", "Click", [&] { Click(world, action); });
      break;
    case Kind::Call:
      // Not guarded here, because Call sets up its own guard under the names of the class and
      // operation it invokes.
      Call(world, action);
      break;
    case Kind::Answer:
      Failure::Guard("ScriptPlayer", "Answer", [&] {
        // A missing handler counts as a problem text like those a handler returns, so both end in
        // the same warning.
        const std::string problem = answerHandler ? answerHandler(world, action.correct) : "no combat is on";
        if (!problem.empty())
          Debug::LogWarning(std::string("answer ") + (action.correct ? "correct" : "wrong") + ": " + problem +
                            Where(action));
      });
      break;
    case Kind::Text:
      Failure::Guard("ScriptPlayer", "Text", [&] { Type(world, action); });
      break;
    case Kind::Pointer:
    case Kind::Key:
      break;  // queued as input before the frame
  }
}

void ScriptPlayer::Click(World& world, const Action& action) {
  Object* target = FindPath(world, action.target);
  if (target == nullptr) {
    Debug::LogWarning("click '" + action.target + "': no such active object" + Where(action));
    return;
  }
  EventSystem* events = EventSystem::Current(world);
  if (events == nullptr) {
    Debug::LogWarning("click '" + action.target + "': there is no event system" + Where(action));
    return;
  }
  if (!events->Click(*target))
    Debug::LogWarning("click '" + action.target + "': no widget took the click" + Where(action));
}

void ScriptPlayer::Type(World& world, const Action& action) {
  InputField* field = InputField::Focused(world);
  if (field == nullptr) {
    Debug::LogWarning("text '" + action.target + "': no input field is being edited" + Where(action));
    return;
  }
  if (field->readOnly) {
    Debug::LogWarning("text '" + action.target + "': the field being edited is read-only" + Where(action));
    return;
  }
  field->AppendText(action.target);
}

// Looks the operation up by name in the type registry and works through the obstacles in turn:
// unknown class, unknown operation, an argument required, no instance, several instances. Each one
// warns and returns before anything is invoked.
void ScriptPlayer::Call(World& world, const Action& action) {
  const size_t dot = action.target.find('.');
  const std::string className = action.target.substr(0, dot);
  const std::string opName = action.target.substr(dot + 1);
  const std::string what = "call " + action.target + ": ";

  const TypeInfo* type = TypeRegistry::Instance().Find(className);
  if (type == nullptr) {
    Debug::LogWarning(what + "no registered class " + className + Where(action));
    return;
  }
  const OperationInfo* operation = type->FindOperation(opName);
  if (operation == nullptr) {
    Debug::LogWarning(what + className + " has no operation " + opName + Where(action));
    return;
  }
  if (operation->argIndex != 0) {
    Debug::LogWarning(what + "the operation takes an argument; a script call passes none" + Where(action));
    return;
  }
  Component* instance = world.FindComponentOfType(*type);
  if (instance == nullptr) {
    Debug::LogWarning(what + "no live " + className + Where(action));
    return;
  }
  // Counts components whose type is exactly this class, on active objects that are not destroyed.
  // With two or more, the script does not say which is meant, so none is called.
  const auto count = std::count_if(world.AllComponents().begin(), world.AllComponents().end(), [&](Component* c) {
    return &c->Type() == type && c->GetObject().IsActiveInHierarchy() && !c->GetObject().IsDestroyed();
  });
  if (count > 1) {
    Debug::LogWarning(what + std::to_string(count) + " live " + className + " instances; calling none" + Where(action));
    return;
  }
  // Names from the registry outlive the scope, as OperationScope needs.
  Failure::Guard(type->name, operation->name, [&] { operation->call(*instance, OpArg{}); });
}

}  // namespace qd
