#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/import/ImportResult.h"

namespace qd::importer {

// A question as a format gives it, before the game's rules are applied.
struct RawQuestion {
  int line = 0;  // where the question starts
  int column = 1;
  std::string text;
  std::string right;
  std::vector<std::string> wrong;
  std::string explanation;
  std::string category;
};

// The rules every format shares, in one place: four options (the right one and the first
// three wrong ones), no empty texts, no option twice in one question, valid UTF-8, ids made
// from the source name, the category in questionType.
class QuestionCollector {
 public:
  static constexpr size_t wrongOptions = KRQuestion::minOptions - 1;

  QuestionCollector(ImportResult& result, const ImportOptions& options);

  // Adds the question, or records why it was left out; true when it was added.
  bool Add(RawQuestion raw);
  void Skip(int line, int column, std::string reason, std::string why);
  void Fatal(int line, int column, std::string reason);

 private:
  ImportResult& result;
  const ImportOptions& options;
  int nextId = 1;
};

// ASCII spaces, tabs and line ends off both ends.
std::string_view Trim(std::string_view text);
// A text as quoted in a problem line: at most 60 bytes, cut on a whole character.
std::string Quote(std::string_view text);

}  // namespace qd::importer
