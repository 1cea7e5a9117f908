#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qd {

// Small persistent settings and counters (volume, best scores, tutorial seen): 32-bit signed
// integers by key, all kept in one JSON file {"format":1,"values":{"Key":123,...}}.
//
// Every SetInt that changes the store rewrites the whole file atomically and durably
// (temporary file, fsync, rename, fsync of the folder), so a crash or power loss at any moment
// leaves either the old or the new store. Keep one instance per file: each rewrite holds only
// the keys its own instance knows. A damaged file is reported once on the log stream, moved aside to
// "<file>.damaged-N" and read as empty. Keys are expected to be UTF-8.
//
// There is no delete and no clear on purpose: keys are only ever added or changed.
class PrefsStore {
 public:
  // Loads the file; a missing file is an empty store.
  explicit PrefsStore(std::filesystem::path file);
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  int32_t GetInt(const std::string& key, int32_t defaultValue) const;
  // Never throws for disk trouble: the value is kept in memory, one error goes to the log
  // stream and the file on disk keeps its previous content.
  void SetInt(const std::string& key, int32_t value);
  bool HasKey(const std::string& key) const;
  std::vector<std::pair<std::string, int32_t>> All() const;  // sorted by key
  const std::filesystem::path& File() const { return file; }
  // Called after each write that reached the file (a browser then copies the folder to its
  // lasting storage). One listener; an empty function removes it.
  void SetSavedListener(std::function<void()> listener) { onSaved = std::move(listener); }

  // Makes every following write stop after this many bytes of the temporary file, as if the
  // process died there: the partial temporary file stays, nothing is renamed or reported.
  // A write shorter than the limit completes normally. nullopt ends the fault.
  void SetWriteFaultForTest(std::optional<size_t> failAfterBytes) { writeFault = failAfterBytes; }

 private:
  void Load();
  void MoveAside(const std::string& problem);
  // Returns what went wrong, or an empty string once the file holds the store.
  std::string Save();
  std::string Serialize() const;
  std::filesystem::path SiblingFile(const std::string& suffix) const;

  std::filesystem::path file;
  std::map<std::string, int32_t> values;
  std::optional<size_t> writeFault;
  std::function<void()> onSaved;
  bool fileCurrent = true;  // the file holds exactly `values`, so an unchanged SetInt may skip the write
};

}  // namespace qd
