#pragma once
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Failure.h"

namespace qd {

// Observers of one kind of happening, called in the order added. The id Add returns removes
// one (unknown ids are ignored). A listener that throws is reported on the log stream as the
// operation `className.operation` given to Notify, and the others still hear.
template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  int Add(Listener listener) {
    listeners.emplace_back(nextId, std::move(listener));
    return nextId++;
  }
  void Remove(int id) {
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
  }
  bool Empty() const { return listeners.empty(); }

  void Notify(std::string_view className, std::string_view operation, Args... args) const {
    // A copy: a listener may add or remove listeners.
    const auto current = listeners;
    for (const auto& entry : current) Failure::Guard(className, operation, [&] { entry.second(args...); });
  }

 private:
  std::vector<std::pair<int, Listener>> listeners;
  int nextId = 1;
};

}  // namespace qd
