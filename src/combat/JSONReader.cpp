/*
 * Loads trivia questions and gives the combat the ones the preferences select. Awake fills the
 * bank from the content file and the player's packs, and ApplySelection later draws from that bank
 * again without reading files. Text and files pass the same size limit before ParseQuestionFile
 * sees them, and failures come back as false with a message.
 */
#include "combat/JSONReader.h"

#include <simdjson.h>

#include <cstdint>
#include <system_error>
#include <utility>

#include "combat/QFTriviaCombat.h"
#include "combat/QuestionFile.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/Json.h"
#include "platform/data/TypeBuilder.h"
#include "platform/log/Debug.h"
#include "platform/services/Services.h"

namespace qd {

namespace {

// False with `error` set when a file of `size` bytes is over the limit.
bool WithinSizeLimit(uintmax_t size, const std::string& fileName, std::string& error) {
  if (size <= JsonLimits::maxBytes) return true;
  // Shifting by 20 divides by 1048576, so a limit of 33554432 bytes would read as 32 MiB.
  error = JsonError(fileName, 0, 0, "larger than " + std::to_string(JsonLimits::maxBytes >> 20) + " MiB").what();
  return false;
}

}  // namespace

void JSONReader::Register() {
  TypeBuilder<JSONReader>("JSONReader")
      .Field("triviaCombat", &JSONReader::triviaCombat)
      .Field("jsonFile", &JSONReader::jsonFile)
      .Op("ApplySelection", &JSONReader::ApplySelection);
}

void JSONReader::Awake() {
  KRTrivia loaded;
  std::string error;
  std::vector<std::string> warnings;
  const Services* services = Services::Find(GetWorld());
  const std::filesystem::path root = services != nullptr ? services->contentDir : std::filesystem::path();
  // On failure the bank and the combat's questions stay as they were, and the message is kept in
  // loadError as well as logged.
  if (!LoadQuestions(root, jsonFile, loaded, error, warnings)) {
    loadError = error;
    Debug::LogError(error);
    return;
  }
  // Starting from an empty bank keeps a repeated Awake from adding the same file twice.
  bank = {};
  bank.Add({jsonFile, true, std::move(loaded.trivia)});
  // The player's packs sit beside the bank; one that cannot be used leaves the others.
  if (services != nullptr && !services->dataDir.empty())
    bank.AddPacksFrom(QuestionBank::PackFolder(services->dataDir), warnings);
  for (const std::string& warning : warnings) Debug::LogWarning(warning);
  if (QFTriviaCombat* combat = triviaCombat.Get()) combat->questions = bank.Selected(Prefs());
}

PrefsStore* JSONReader::Prefs() const {
  const Services* services = Services::Find(GetWorld());
  // Null without services, and handed to the bank's Selected as it is.
  return services != nullptr ? services->prefs : nullptr;
}

void JSONReader::ApplySelection() {
  QFTriviaCombat* combat = triviaCombat.Get();
  if (combat == nullptr) return;
  combat->questions = bank.Selected(Prefs());
  combat->Shuffle(combat->questions);
  // The new selection may be shorter: an index of 12 kept from the old list would lie past the end
  // of 8 questions.
  combat->questionIndex = 0;
}

bool JSONReader::ParseQuestions(std::string_view text, const std::string& fileName, KRTrivia& out, std::string& error,
                                std::vector<std::string>& warnings) {
  // Checked before the padded copy is made, so text over the limit is never duplicated.
  if (!WithinSizeLimit(text.size(), fileName, error)) return false;
  // simdjson reads a little past the end of the text, so it works on a padded copy.
  const simdjson::padded_string padded(text);
  return ParseQuestionFile(padded, fileName, out, error, warnings);
}

bool JSONReader::LoadQuestions(const std::filesystem::path& contentRoot, const std::string& path, KRTrivia& out,
                               std::string& error, std::vector<std::string>& warnings) {
  // Must come before the paths are joined, because joining an absolute path with "/" discards the
  // content root.
  if (!AssetLibrary::IsContentPath(path)) {
    error = "JSONReader: jsonFile \"" + path + "\" is outside the content folder (give a relative path without \"..\")";
    return false;
  }
  // Joined to an empty root, the path would be looked up in the process's working directory.
  if (contentRoot.empty()) {
    error = "JSONReader: jsonFile \"" + path + "\": the content folder is not known";
    return false;
  }
  // The relative path goes along as the name for messages, so errors show what jsonFile says
  // rather than the full location.
  return LoadQuestionFile(contentRoot / std::filesystem::path(path), path, out, error, warnings);
}

bool JSONReader::LoadQuestionFile(const std::filesystem::path& file, const std::string& fileName, KRTrivia& out,
                                  std::string& error, std::vector<std::string>& warnings) {
  // Read straight into a padded buffer: a bank can be large, and one copy of it is enough.
  std::error_code sizeError;
  // The size is asked of the file system first, so an oversized file is refused without being read
  // into memory.
  const uintmax_t size = std::filesystem::file_size(file, sizeError);
  if (sizeError) {
    error = JsonError(fileName, 0, 0, "cannot read").what();
    return false;
  }
  if (!WithinSizeLimit(size, fileName, error)) return false;
  simdjson::padded_string text;
  // get returns simdjson's error code, where zero is success, so a true condition means the load
  // failed.
  if (simdjson::padded_string::load(file.string()).get(text)) {
    error = JsonError(fileName, 0, 0, "cannot read").what();
    return false;
  }
  return ParseQuestionFile(text, fileName, out, error, warnings);
}

}  // namespace qd
