/*
 * Wraps the overridable Store and Load in failure guards, and keeps a capped history and listeners
 * around them.
 */
#include "platform/services/Clipboard.h"

#include "platform/core/Failure.h"
#include "platform/services/Services.h"

namespace qd {

void Clipboard::SetText(const std::string& text) {
  // Recorded before Store runs, so the history holds requests, including ones the backend fails.
  // The 65th text pushes out the first.
  requests.push_back(text);
  if (requests.size() > historyLimit) requests.pop_front();
  Failure::Guard("Clipboard", "SetText", [&] { Store(text); });
  listeners.Notify("Clipboard", "SetText", text);
}

std::string Clipboard::GetText() const {
  std::string text;
  Failure::Guard("Clipboard", "GetText", [&] { text = Load(); });
  return text;
}

void Clipboard::SetTextOn(const World& world, const std::string& text) {
  if (Services* services = Services::Find(world)) services->SystemClipboard().SetText(text);
}

int Clipboard::AddListener(Listener listener) { return listeners.Add(std::move(listener)); }

void Clipboard::RemoveListener(int id) { listeners.Remove(id); }

}  // namespace qd
