#pragma once
#include <string>
#include <vector>

#include "combat/KRQuestion.h"

namespace qd::importer {

// One thing an importer has to say about its input. Places are 1-based; line 0 means the
// whole file.
struct ImportProblem {
  enum class Kind {
    Fatal,    // the file cannot be used at all
    Skipped,  // one question was left out
    Trimmed,  // one question was kept, changed (options dropped)
  };
  Kind kind = Kind::Skipped;
  int line = 0;
  int column = 0;
  std::string reason;  // the whole sentence, as printed after "file:line:column: "
  std::string why;     // a short key for the summary's counts ("true/false question")
};

struct ImportResult {
  std::vector<KRQuestion> questions;
  std::vector<ImportProblem> problems;

  bool Failed() const {
    for (const ImportProblem& problem : problems)
      if (problem.kind == ImportProblem::Kind::Fatal) return true;
    return false;
  }
  // A file worth writing out: not failed, and at least one question to ask.
  bool Usable() const { return !Failed() && !questions.empty(); }
};

// What every importer is told besides the text.
struct ImportOptions {
  // Labels the questions' ids ("<source>-1", "<source>-2", ...).
  std::string source = "imported";
  // The category of questions whose format carries none (Aiken, OpenTriviaQA files named
  // after their category); empty leaves questionType empty.
  std::string defaultCategory;
};

}  // namespace qd::importer
