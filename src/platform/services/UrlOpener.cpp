/*
 * Checks an address, then records it, launches it and notifies the listeners. Open asks WhyRefused
 * first, and an empty reason is the sign of acceptance. A refusal raises the counter and logs a
 * warning that quotes the address through Shown, without reaching the history, Launch or the
 * listeners.
 */
#include "platform/services/UrlOpener.h"

#include <cstdio>

#include "platform/core/Failure.h"
#include "platform/log/Debug.h"
#include "platform/services/Services.h"

namespace qd {

namespace {

constexpr size_t shownLength = 120;  // [bytes] of a refused address quoted in the warning

// Plain ASCII arithmetic, so the result doesn't depend on the locale as std::tolower would.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// A refused address may hold anything, line breaks included: quote it escaped and cut, so the
// warning stays one line and shows what came in.
std::string Shown(std::string_view address) {
  std::string shown;
  for (size_t i = 0; i < address.size() && i < shownLength; ++i) {
    // Where char is signed, bytes from 0x80 up would be negative and print as more than two hex
    // digits without this cast.
    const auto byte = static_cast<unsigned char>(address[i]);
    if (byte < 0x20 || byte > 0x7E || byte == '"' || byte == '\\') {
      // Room for four characters and the terminator: a line feed becomes \x0A.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    } else {
      shown += static_cast<char>(byte);
    }
  }
  // The limit counts source bytes, so 120 escaped bytes still give 480 characters before the dots.
  if (address.size() > shownLength) shown += "...";
  return shown;
}

}  // namespace

std::string UrlOpener::WhyRefused(std::string_view address) {
  if (address.empty()) return "the address is empty";
  if (address.size() > maxLength) return "the address is longer than " + std::to_string(maxLength) + " bytes";
  for (size_t i = 0; i < address.size(); ++i) {
    const auto byte = static_cast<unsigned char>(address[i]);
    if (byte <= 0x20 || byte >= 0x7F)
      return "byte " + std::to_string(i) + " is a control character, a space or not ASCII";
  }
  const size_t colon = address.find(':');
  // Without a colon this is the whole text, and the npos test below refuses it.
  const std::string_view scheme = address.substr(0, colon);
  if (colon == std::string_view::npos || !(EqualsIgnoringCase(scheme, "http") || EqualsIgnoringCase(scheme, "https")))
    return "the scheme is not http or https";
  const std::string_view rest = address.substr(colon + 1);
  if (!rest.starts_with("//")) return "\"//\" and a host must follow the scheme";
  // The search starts past the two slashes. For "//a.com/x" it stops at index 7, and 7 - 2 = 5
  // bytes give "a.com". With no delimiter, npos - 2 is still large enough to take everything left.
  const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
  if (authority.empty()) return "the address has no host";
  return {};
}

bool UrlOpener::Open(const std::string& address) {
  const std::string reason = WhyRefused(address);
  if (!reason.empty()) {
    refused++;
    Debug::LogWarning("UrlOpener: refused to open \"" + Shown(address) + "\": " + reason);
    return false;
  }
  opened.push_back(address);
  if (opened.size() > historyLimit) opened.pop_front();
  // Guarded so that a throwing Launch doesn't stop the listeners or change the result: true means
  // accepted, not shown on screen.
  Failure::Guard("UrlOpener", "Launch", [&] { Launch(address); });
  listeners.Notify("UrlOpener", "Open", address);
  return true;
}

bool UrlOpener::OpenOn(const World& world, const std::string& address) {
  Services* services = Services::Find(world);
  return services != nullptr && services->Urls().Open(address);
}

int UrlOpener::AddListener(Listener listener) { return listeners.Add(std::move(listener)); }

void UrlOpener::RemoveListener(int id) { listeners.Remove(id); }

nlohmann::ordered_json UrlOpener::JournalFields(const std::string& address) {
  nlohmann::ordered_json fields;
  fields["address"] = address;
  return fields;
}

}  // namespace qd
