#pragma once
#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/ListenerList.h"

namespace qd {

// The app-events analytics service: named events with optional text parameters, plus app
// activation reports. Events go to a local file of JSON lines (when one is open) that a real
// sender could forward, and to listeners (the headless runner's journal). Sending never
// reports a failure to the caller.
//
// File lines: {"kind":"event","name":..,"valueToSum":..,"params":{..}} ("valueToSum" only
// when given, "params" only when a table was passed, in the order given) and
// {"kind":"activation","name":"App Activated"} for each activation.
class AppEventsService {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;
  // `params` is null when the event carries no table; valid during the call only.
  using Listener = std::function<void(const std::string& name, const Params* params)>;

  static constexpr std::string_view fileName = "analytics.jsonl";  // in the data folder
  static constexpr std::string_view activationName = "App Activated";

  AppEventsService() = default;
  ~AppEventsService();
  AppEventsService(const AppEventsService&) = delete;
  AppEventsService& operator=(const AppEventsService&) = delete;

  bool IsInitialized() const { return initialized; }
  // Marks the service initialised, then calls `onComplete` (may be empty) at once. Calling it
  // again is allowed and calls the new callback again.
  void Initialize(std::function<void()> onComplete);
  void ActivateApp();
  void LogEvent(const std::string& name, std::optional<float> valueToSum, const Params* parameters);

  // Appends to `file` from now on (created when missing, closing any file open before). A file
  // that cannot be opened or written gives one warning on the log stream and is left alone;
  // listeners still get every event.
  void OpenFile(const std::filesystem::path& file);
  bool FileOpen() const { return out != nullptr; }

  // Listeners run in the order added; one that throws is reported on the log stream and the
  // others still run. The id returned removes one (unknown ids are ignored).
  int AddListener(Listener listener);
  void RemoveListener(int id);

  int Activations() const { return activations; }  // reports since this service was made

  // {"name":..,"params":{..}} with the parameters in the order given and "params" left out when
  // there is no table: the fields of an analytics "event" journal line.
  static nlohmann::ordered_json JournalFields(const std::string& name, const Params* params);

 private:
  void WriteLine(const nlohmann::ordered_json& line);
  void CloseFile();
  void FileProblem(const std::string& what);

  ListenerList<const std::string&, const Params*> listeners;
  std::filesystem::path filePath;
  std::FILE* out = nullptr;
  int activations = 0;
  bool initialized = false;
};

}  // namespace qd
