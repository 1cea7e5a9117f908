/*
 * Lets tests observe the engine from outside: a component turns its lifecycle hooks into lines of
 * a shared list, and a scoped listener copies entries from the log stream. A test attaches
 * recorders with AddRecorder, moves the world on with Step, then compares the list with the order
 * it expects. The list must outlive the recorders, which hold a plain pointer to it.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/log/LogStream.h"

namespace qd::test {

// Shared list of "name.Hook" lines, for asserting the order of lifecycle calls.
struct CallLog {
  std::vector<std::string> lines;
  void Add(const std::string& line) { lines.push_back(line); }
  void Clear() { lines.clear(); }
};

// Records every lifecycle hook it receives as "<label>.<Hook>".
class RecordingComponent : public Component {
 public:
  // Not owned. While it is null the hooks do nothing, so the type also serves as a plain
  // component.
  CallLog* log = nullptr;
  std::string label;

  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void OnDisable() override { Add("OnDisable"); }
  void Start() override { Add("Start"); }
  void Update() override { Add("Update"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDestroy() override { Add("OnDestroy"); }

 private:
  void Add(const char* hook) {
    if (log) log->Add(label + "." + hook);
  }
};

// Collects what reaches the log stream while it lives.
class LogCapture {
 public:
  struct Entry {
    std::string message;
    std::string stackTrace;
    LogType type;
  };
  LogCapture() {
    // The handler holds this object's address, which is why copying is deleted and the destructor
    // must unsubscribe.
    id = LogStream::Instance().Subscribe([this](const std::string& m, const std::string& s, LogType t) {
      entries.push_back({m, s, t});
    });
  }
  ~LogCapture() { LogStream::Instance().Unsubscribe(id); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Entry> entries;
  size_t Count(LogType type) const {
    size_t n = 0;
    for (const auto& e : entries) n += e.type == type;
    return n;
  }
  bool Contains(const std::string& text) const {
    for (const auto& e : entries)
      if (e.message.find(text) != std::string::npos) return true;
    return false;
  }

 private:
  int id;
};

// Steps a world at the headless frame time.
inline void Step(World& world, int frames = 1) {
  for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60.0f);
}

template <class T = RecordingComponent>
T* AddRecorder(Object* object, CallLog& log, std::string label) {
  // Hooks that run inside AddComponent find no log yet and are not recorded.
  auto* c = object->AddComponent<T>();
  c->log = &log;
  c->label = std::move(label);
  return c;
}

}  // namespace qd::test
