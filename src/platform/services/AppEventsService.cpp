/*
 * Sends app events two ways: as JSON lines appended to a local file while one is open, and to
 * listeners. LogEvent writes its line first and then notifies, and file trouble does not keep
 * listeners from hearing the event. A non-null out means the file is open; a failed write closes
 * it and warns once, after which WriteLine returns early until OpenFile succeeds again.
 * Activations reach the file and a counter, not the listeners.
 */
#include "platform/services/AppEventsService.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/Failure.h"
#include "platform/log/Debug.h"

namespace qd {

namespace {

nlohmann::ordered_json Table(const AppEventsService::Params& params) {
  // Starting from an object makes an empty list come out as {} rather than null. A repeated key
  // keeps its first position and takes its last value.
  nlohmann::ordered_json table = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) table[key] = value;
  return table;
}

}  // namespace

AppEventsService::~AppEventsService() { CloseFile(); }

void AppEventsService::Initialize(std::function<void()> onComplete) {
  // The state says initialised before the callback runs: it may ask IsInitialized().
  initialized = true;
  if (onComplete) onComplete();
}

void AppEventsService::ActivateApp() {
  ++activations;
  nlohmann::ordered_json line;
  line["kind"] = "activation";
  line["name"] = activationName;
  WriteLine(line);
}

void AppEventsService::LogEvent(const std::string& name, std::optional<float> valueToSum, const Params* parameters) {
  nlohmann::ordered_json line;
  line["kind"] = "event";
  line["name"] = name;
  if (valueToSum) line["valueToSum"] = *valueToSum;
  if (parameters != nullptr) line["params"] = Table(*parameters);
  WriteLine(line);

  listeners.Notify("AppEventsService", "LogEvent", name, parameters);
}

nlohmann::ordered_json AppEventsService::JournalFields(const std::string& name, const Params* params) {
  nlohmann::ordered_json fields;
  fields["name"] = name;
  if (params != nullptr) fields["params"] = Table(*params);
  return fields;
}

void AppEventsService::OpenFile(const std::filesystem::path& file) {
  CloseFile();
  // Set before opening, because FileProblem names this path in its warning.
  filePath = file;
  out = std::fopen(file.c_str(), "ab");
  if (out == nullptr) FileProblem(std::strerror(errno));
}

void AppEventsService::WriteLine(const nlohmann::ordered_json& line) {
  if (out == nullptr) return;
  // Text that is not UTF-8 is written replaced rather than thrown at the sender.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
  // Flushed per event, so a run that dies keeps what it sent.
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
    // Saved before CloseFile, whose fclose may change errno. As errno was cleared before the
    // write, 0 here means the library gave no reason.
    const int error = errno;
    CloseFile();
    FileProblem(error != 0 ? std::strerror(error) : "write failed");
  }
}

void AppEventsService::CloseFile() {
  if (out == nullptr) return;
  std::fclose(out);
  out = nullptr;
}

void AppEventsService::FileProblem(const std::string& what) {
  Debug::LogWarning(filePath.string() + ": cannot write analytics events (" + what + "); events still go to listeners");
}

int AppEventsService::AddListener(Listener listener) { return listeners.Add(std::move(listener)); }

void AppEventsService::RemoveListener(int id) { listeners.Remove(id); }

}  // namespace qd
