#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/ListenerList.h"

namespace qd {

class World;

// Opens a web address in the system's browser or store app.
//
// Only http and https addresses of printable ASCII with a host are opened; anything else
// (another scheme such as javascript: or file:, an empty text, control characters, spaces,
// bytes outside ASCII) is refused with one warning on the log stream and goes nowhere.
//
// This class is the headless opener: it records what it opened and tells its listeners (the
// headless runner's "url" journal lines), and opens nothing. A desktop or phone backend
// derives from it and overrides Launch; the checks, the record and the listeners stay here so
// no backend can skip them.
class UrlOpener {
 public:
  using Listener = std::function<void(const std::string& address)>;

  static constexpr size_t historyLimit = 256;  // oldest addresses go first beyond this
  static constexpr size_t maxLength = 2048;    // [bytes] longer addresses are refused

  UrlOpener() = default;
  virtual ~UrlOpener() = default;
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  // True when the address was accepted and handed on. Never throws for a bad address.
  bool Open(const std::string& address);
  // Open on the services bound to `world`; false when refused or when the world has none bound.
  static bool OpenOn(const World& world, const std::string& address);

  // Empty when `address` may be opened, else why not ("the scheme is not http or https").
  static std::string WhyRefused(std::string_view address);

  // The latest accepted addresses, oldest first, and how many were refused since creation.
  const std::deque<std::string>& Opened() const { return opened; }
  int RefusedCount() const { return refused; }

  // Listeners hear every accepted address, in the order added; one that throws is reported on
  // the log stream and the others still run. The id returned removes one (unknown ids are ignored).
  int AddListener(Listener listener);
  void RemoveListener(int id);

  // {"address":"..."}: the fields of a "url" journal line.
  static nlohmann::ordered_json JournalFields(const std::string& address);

 protected:
  // Hands an accepted address to the system as one piece of data (an argument, never a
  // command line for a shell). The headless opener has no system to hand it to.
  virtual void Launch(const std::string& /*address*/) {}

 private:
  std::deque<std::string> opened;
  int refused = 0;
  ListenerList<const std::string&> listeners;
};

}  // namespace qd
