#include "platform/services/Clipboard.h"

#include "platform/core/Failure.h"
#include "platform/services/Services.h"

namespace qd {

void Clipboard::SetText(const std::string& text) {
  requests.push_back(text);
  if (requests.size() > historyLimit) requests.pop_front();
  Failure::Guard("Clipboard", "SetText", [&] { Store(text); });
  // A copy: a listener may add or remove listeners.
  auto current = listeners;
  for (const auto& [id, listener] : current) Failure::Guard("Clipboard", "SetText", [&] { listener(text); });
}

std::string Clipboard::GetText() const {
  std::string text;
  Failure::Guard("Clipboard", "GetText", [&] { text = Load(); });
  return text;
}

void Clipboard::SetTextOn(const World& world, const std::string& text) {
  if (Services* services = Services::Find(world)) services->SystemClipboard().SetText(text);
}

int Clipboard::AddListener(Listener listener) {
  listeners.emplace_back(nextListenerId, std::move(listener));
  return nextListenerId++;
}

void Clipboard::RemoveListener(int id) {
  std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace qd
