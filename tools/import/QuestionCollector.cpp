/*
 * Applies the game's rules to parsed questions and turns those that pass into KRQuestion entries.
 * Add checks one RawQuestion, then either appends it to result.questions or records why it was
 * left out, while Fatal reports input that can't be used at all. Everything lands in the
 * ImportResult passed to the constructor, in the order of the calls. Ids come from a counter
 * inside the collector, so two collectors with the same source name would hand out the same ids.
 */
#include "tools/import/QuestionCollector.h"

#include <utility>

#include "platform/data/Utf8.h"

namespace qd::importer {

namespace {

constexpr size_t quotedBytes = 60;

}  // namespace

// The result is a view into the caller's buffer and must not outlive it; a text of blanks gives an
// empty view.
std::string_view Trim(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  // The limit counts source bytes; escapes, quote marks and dots come on top. A control byte such
  // as 0x1B grows to the four characters \x1B, which keeps a problem on one line.
  const std::string_view kept = Utf8::WholePrefix(text, quotedBytes);
  for (const char c : kept) {
    // Unsigned, since plain char may be signed and UTF-8 bytes from 0x80 up would then pass for
    // control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      static const char hex[] = "0123456789ABCDEF";
      quoted += "\\x";
      quoted += hex[byte >> 4];
      quoted += hex[byte & 0xF];
    } else if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else {
      quoted += c;
    }
  }
  if (kept.size() < text.size()) quoted += "...";
  return quoted + "\"";
}

// Both arguments are kept as references and must outlive the collector.
QuestionCollector::QuestionCollector(ImportResult& result, const ImportOptions& options)
    : result(result), options(options) {}

void QuestionCollector::Skip(int line, int column, std::string reason, std::string why) {
  result.problems.push_back({ImportProblem::Kind::Skipped, line, column, std::move(reason), std::move(why)});
}

void QuestionCollector::Fatal(int line, int column, std::string reason) {
  result.problems.push_back({ImportProblem::Kind::Fatal, line, column, std::move(reason), "unusable file"});
}

bool QuestionCollector::Add(RawQuestion raw) {
  // Quotes raw.text, so it must not be called once that text has been moved into the question
  // below.
  const auto skip = [&](const std::string& reason, const char* why) {
    Skip(raw.line, raw.column, "question " + Quote(raw.text) + " " + reason + "; left out", why);
    return false;
  };
  for (const std::string* text : {&raw.text, &raw.right, &raw.explanation, &raw.category}) {
    if (Utf8::FirstInvalid(*text)) return skip("holds text that is not valid UTF-8", "not valid UTF-8");
  }
  for (const std::string& option : raw.wrong)
    if (Utf8::FirstInvalid(option)) return skip("holds text that is not valid UTF-8", "not valid UTF-8");
  if (Trim(raw.text).empty()) {
    Skip(raw.line, raw.column, "a question without a text; left out", "no question text");
    return false;
  }
  if (Trim(raw.right).empty()) return skip("has no right answer", "no right answer");
  std::vector<std::string> kept;
  for (std::string& option : raw.wrong) {
    // Blank options go before the count: wrong options "a", " " and "b" leave two, so the question
    // has three options in all and is left out.
    if (Trim(option).empty()) continue;
    kept.push_back(std::move(option));
  }
  const size_t total = kept.size() + 1;
  if (kept.size() < wrongOptions)
    return skip("has " + std::to_string(total) + (total == 1 ? " option" : " options") + ", a fight needs four",
                "fewer than four options");
  // Only the options the game shows count: an extra one may repeat the right answer unseen.
  for (size_t i = 0; i < wrongOptions; ++i) {
    // Compared byte for byte, without trimming or folding case: "Rome" and "rome" are two options.
    if (kept[i] == raw.right) return skip("lists its right answer " + Quote(raw.right) + " twice", "option twice");
    for (size_t j = 0; j < i; ++j)
      if (kept[i] == kept[j]) return skip("lists the option " + Quote(kept[i]) + " twice", "option twice");
  }
  if (kept.size() > wrongOptions) {
    // Recorded after the duplicate check, so a question that is left out is not listed as trimmed
    // too.
    result.problems.push_back({ImportProblem::Kind::Trimmed, raw.line, raw.column,
                               "question " + Quote(raw.text) + " has " + std::to_string(total) +
                                   " options; kept the right one and the first three wrong ones",
                               "more than four options, trimmed"});
    kept.resize(wrongOptions);
  }
  KRQuestion question;
  // Only added questions use up a number: with the source "quiz" the first two added are quiz-1
  // and quiz-2, whatever was skipped between them.
  question.questionID = options.source + "-" + std::to_string(nextId++);
  question.questionType = !raw.category.empty() ? std::move(raw.category) : options.defaultCategory;
  question.questionText = std::move(raw.text);
  question.options.reserve(total);
  // The right answer takes index 0, with the wrong ones after it in their given order.
  question.options.push_back(std::move(raw.right));
  for (std::string& option : kept) question.options.push_back(std::move(option));
  question.explanation = std::move(raw.explanation);
  result.questions.push_back(std::move(question));
  return true;
}

}  // namespace qd::importer
