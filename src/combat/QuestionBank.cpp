/*
 * Gathers question packs and works out which questions may be asked. Packs enter through Add,
 * which AddPacksFrom calls for each usable JSON file of a folder; Categories, Selected and
 * CanSwitchOff then read that same list. The switches are looked up in the preferences on each
 * call, so a change shows at the next one.
 */
#include "combat/QuestionBank.h"

#include <algorithm>
#include <set>
#include <system_error>
#include <utility>

#include "combat/JSONReader.h"
#include "platform/data/PrefsStore.h"

namespace qd {

void QuestionBank::Add(Pack pack) {
  for (KRQuestion& question : pack.questions) question.sourceFile = pack.file;
  packs.push_back(std::move(pack));
}

void QuestionBank::AddPacksFrom(const std::filesystem::path& folder, std::vector<std::string>& warnings) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::filesystem::path& file = it->path();
    if (file.extension() == ".json" && it->is_regular_file(error)) files.push_back(file);
  }
  // Directory iteration promises no order; sorting keeps the pack order, and so the order of
  // Selected, the same for the same files.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    const std::string name = file.filename().string();
    KRTrivia loaded;
    std::string problem;
    std::vector<std::string> notes;
    if (!JSONReader::LoadQuestionFile(file, (folder / name).string(), loaded, problem, notes)) {
      warnings.push_back("Question pack skipped: " + problem);
      continue;
    }
    for (std::string& note : notes) warnings.push_back(std::move(note));
    // A file whose questions were all left out has passed on its notes above but gets no pack.
    if (loaded.trivia.empty()) continue;
    Add({name, false, std::move(loaded.trivia)});
  }
}

std::vector<std::string> QuestionBank::Categories() const {
  std::set<std::string> categories;
  for (const Pack& pack : packs)
    for (const KRQuestion& question : pack.questions) categories.insert(question.questionType);
  return {categories.begin(), categories.end()};
}

bool QuestionBank::IsOn(const PrefsStore* prefs, const std::string& key) {
  return prefs == nullptr || prefs->GetInt(key, 1) != 0;
}

std::vector<KRQuestion> QuestionBank::Selected(const PrefsStore* prefs) const {
  std::vector<KRQuestion> selected;
  size_t total = 0;
  for (const Pack& pack : packs) total += pack.questions.size();
  selected.reserve(total);
  for (const Pack& pack : packs) {
    if (!IsOn(prefs, PackKey(pack.file))) continue;
    for (const KRQuestion& question : pack.questions)
      if (IsOn(prefs, CategoryKey(question.questionType))) selected.push_back(question);
  }
  // The fallback ignores both kinds of switch, so the result is empty only when no pack holds a
  // question.
  if (!selected.empty()) return selected;
  for (const Pack& pack : packs) selected.insert(selected.end(), pack.questions.begin(), pack.questions.end());
  return selected;
}

// With categories A and B on in a switched-on pack, A may go off because B remains; after that B
// may not.
bool QuestionBank::CanSwitchOff(const PrefsStore* prefs, const std::string& category) const {
  for (const Pack& pack : packs) {
    if (!IsOn(prefs, PackKey(pack.file))) continue;
    for (const KRQuestion& question : pack.questions)
      if (question.questionType != category && IsOn(prefs, CategoryKey(question.questionType))) return true;
  }
  return false;
}

}  // namespace qd
