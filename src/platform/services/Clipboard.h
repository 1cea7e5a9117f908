#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/ListenerList.h"

namespace qd {

class World;

// The system clipboard, holding text (UTF-8).
//
// This class is the headless clipboard: it keeps the text in memory, records what it was asked
// to hold and tells its listeners. A desktop backend derives from it and overrides Store and
// Load; the record and the listeners stay here, so every backend keeps them.
class Clipboard {
 public:
  using Listener = std::function<void(const std::string& text)>;

  static constexpr size_t historyLimit = 64;  // oldest texts go first beyond this

  Clipboard() = default;
  virtual ~Clipboard() = default;
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;

  // Puts `text` on the clipboard, replacing what was there. Never throws: a backend failure is
  // reported on the log stream.
  void SetText(const std::string& text);
  // What the clipboard holds now; empty when it holds no text or the backend fails.
  std::string GetText() const;
  // SetText on the services bound to `world`; nothing when the world has none bound.
  static void SetTextOn(const World& world, const std::string& text);

  // The latest texts put on the clipboard, oldest first.
  const std::deque<std::string>& Requests() const { return requests; }

  // Listeners hear every text put on the clipboard, in the order added; one that throws is
  // reported on the log stream and the others still run. The id returned removes one.
  int AddListener(Listener listener);
  void RemoveListener(int id);

 protected:
  // The backend's side. The headless clipboard keeps the text here in memory.
  virtual void Store(const std::string& text) { held = text; }
  virtual std::string Load() const { return held; }

 private:
  std::string held;
  std::deque<std::string> requests;
  ListenerList<const std::string&> listeners;
};

}  // namespace qd
