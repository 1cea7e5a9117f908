/*
 * Keeps named 32-bit integers in memory and mirrors them to a JSON file. The constructor reads the
 * file once: a missing file gives an empty store, and one that fails to parse or breaks the
 * expected shape is renamed aside if possible. Reads use only the map, while SetInt changes the
 * map and rewrites the whole file unless the value is unchanged and the file is known to match.
 * Save keeps that knowledge in fileCurrent.
 */
#include "platform/data/PrefsStore.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/data/AtomicFile.h"
#include "platform/data/Json.h"
#include "platform/log/Debug.h"

namespace qd {

namespace {

// Written by Serialize and demanded by ReadValues, so raising it makes files with the old number
// count as damaged.
constexpr int currentFormat = 1;
constexpr size_t maxPreviewBytes = 40;

// A value as it appears in the file, short enough for a one-line warning.
std::string Preview(const nlohmann::json& value) {
  // With the replace handler, invalid UTF-8 becomes a replacement character; the default handler
  // would throw.
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > maxPreviewBytes) {
    // Steps back over UTF-8 continuation bytes so no character is split. If a two-byte character
    // fills bytes 39 and 40, keep drops from 40 to 39 and the character is left out whole.
    size_t keep = maxPreviewBytes;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    text = text.substr(0, keep) + "...";
  }
  return text;
}

// Going through JSON adds the quotes and escapes control characters, so a key with a line break
// still fits on one line.
std::string Quoted(const std::string& key) { return Preview(nlohmann::json(key)); }

std::optional<int32_t> AsInt32(const nlohmann::json& value) {
  // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
  // as well, so this test comes first. 3000000000 is above 2147483647 and gives nullopt, as do
  // floats and strings.
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    if (number <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(number);
  } else if (value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
      return static_cast<int32_t>(number);
    }
  }
  return std::nullopt;
}

// Fills `values` from the document; returns the first problem found, or an empty string.
// Members other than "format" and "values" are ignored.
std::string ReadValues(const nlohmann::json& doc, std::map<std::string, int32_t>& values) {
  if (!doc.is_object()) return std::string("expected an object at the top, found ") + doc.type_name();
  const auto format = doc.find("format");
  if (format == doc.end()) return "no \"format\" member";
  // A format that is not a 32-bit integer gives an empty optional, which is unequal to the number
  // and lands here too.
  if (AsInt32(*format) != currentFormat) return "unknown format " + Preview(*format);
  const auto stored = doc.find("values");
  if (stored == doc.end()) return "no \"values\" member";
  if (!stored->is_object()) return std::string("\"values\" should be an object, found ") + stored->type_name();
  for (const auto& [key, value] : stored->items()) {
    const std::optional<int32_t> number = AsInt32(value);
    // One bad value refuses the whole file. The map may be partly filled by then, so Load passes a
    // local one.
    if (!number) return "value of " + Quoted(key) + " is not a 32-bit integer: " + Preview(value);
    values.emplace(key, *number);
  }
  return {};
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : file(std::move(file)) { Load(); }

int32_t PrefsStore::GetInt(const std::string& key, int32_t defaultValue) const {
  // A missing key is not added to the store, so asking with a default does not make HasKey true.
  const auto found = values.find(key);
  return found == values.end() ? defaultValue : found->second;
}

bool PrefsStore::HasKey(const std::string& key) const { return values.contains(key); }

std::vector<std::pair<std::string, int32_t>> PrefsStore::All() const { return {values.begin(), values.end()}; }

void PrefsStore::SetInt(const std::string& key, int32_t value) {
  const auto [slot, added] = values.try_emplace(key, value);
  if (!added) {
    // Without the fileCurrent test, setting the same value again after a failed save would never
    // reach the disk.
    if (slot->second == value && fileCurrent) return;
    slot->second = value;
  }
  const std::string problem = Save();
  if (!problem.empty()) {
    // The value stays in the map, and since each save writes the whole map, the next successful
    // one includes it.
    Debug::LogError("Preferences file " + file.string() + ": could not save " + Quoted(key) + " (" + problem +
                    "); the value is kept in memory");
  } else if (fileCurrent && onSaved) {
    onSaved();
  }
}

std::filesystem::path PrefsStore::SiblingFile(const std::string& suffix) const {
  // Appending with += adds no separator: "prefs.json" becomes "prefs.json.damaged-1", in the same
  // folder.
  std::filesystem::path sibling = file;
  sibling += suffix;
  return sibling;
}

void PrefsStore::Load() {
  std::error_code ignored;
  // What an interrupted write left behind is never trusted: the rename had not happened.
  std::filesystem::remove(AtomicFile::TemporaryFor(file), ignored);
  // Only a file that is truly absent ends here; other status errors go on to ParseFile, which
  // reports them.
  if (std::filesystem::status(file, ignored).type() == std::filesystem::file_type::not_found) return;
  try {
    const nlohmann::json doc = Json::ParseFile(file);
    std::map<std::string, int32_t> loaded;
    const std::string problem = ReadValues(doc, loaded);
    if (problem.empty()) {
      values = std::move(loaded);
      return;
    }
    MoveAside(file.string() + ": " + problem);
  } catch (const JsonError& error) {
    MoveAside(error.what());
  }
}

void PrefsStore::MoveAside(const std::string& problem) {
  namespace fs = std::filesystem;
  std::string outcome;
  // Keep every damaged copy: a player's lost progress may have to be recovered by hand.
  for (int n = 1;; ++n) {
    // Takes the first free number, since a rename onto an existing file could replace an earlier
    // copy.
    const fs::path target = SiblingFile(".damaged-" + std::to_string(n));
    std::error_code error;
    // symlink_status does not follow links, so a link to a missing target still counts as a taken
    // name.
    const fs::file_type type = fs::symlink_status(target, error).type();
    if (type == fs::file_type::not_found) {
      fs::rename(file, target, error);
      outcome = error ? "could not move it aside to " + target.string() + " (" + error.message() + ")"
                      : "moved aside to " + target.string();
      break;
    }
    // Stops when a name cannot be examined, and before ++n could overflow.
    if (error || n == std::numeric_limits<int>::max()) {
      outcome = "could not move it aside (" + (error ? error.message() : std::string("no free name")) + ")";
      break;
    }
  }
  Debug::LogWarning("Preferences file " + problem + "; " + outcome + ", starting empty");
}

std::string PrefsStore::Serialize() const {
  nlohmann::json stored = nlohmann::json::object();
  for (const auto& [key, value] : values) stored[key] = value;
  // nlohmann-json turns a list of pairs that start with strings into an object, not an array.
  const nlohmann::json doc = {{"format", currentFormat}, {"values", std::move(stored)}};
  return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string PrefsStore::Save() {
  // Cleared first, so the flag stays false if anything below throws.
  fileCurrent = false;
  const std::string text = Serialize();
  const std::string problem = AtomicFile::Write(file, text, writeFault);
  // A simulated death reports nothing, but the file does not hold the store either.
  fileCurrent = problem.empty() && !(writeFault && *writeFault < text.size());
  return problem;
}

}  // namespace qd
