/*
 * Reads two line-based quiz formats into raw questions. Both importers split the text, trim each
 * line and build up one Pending question, which Assemble turns into a RawQuestion for the
 * collector once its right answer is found among its options. They differ in when that happens:
 * Aiken closes a question at its ANSWER line, while OpenTriviaQA names the answer before the
 * options and so can close one only at the next "#Q" or at the end. A faulty question is reported
 * and reading goes on.
 */
#include "tools/import/LineFormats.h"

#include <optional>
#include <string>
#include <vector>

#include "tools/import/QuestionCollector.h"
#include "tools/import/TextLines.h"

namespace qd::importer {

namespace {

// Capitals only: a line starting "a. " is not taken as an option.
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

// "A. text" or "A) text": the letter and the text, else nullopt.
std::optional<std::pair<char, std::string_view>> AikenOption(std::string_view line) {
  // The size test comes first because the next ones index up to line[2]. The blank after the mark
  // is required, so "A.D. 79 saw what?" stays question text.
  if (line.size() < 3 || !IsLetter(line[0]) || (line[1] != '.' && line[1] != ')') ||
      (line[2] != ' ' && line[2] != '\t'))
    return std::nullopt;
  return std::pair{line[0], Trim(line.substr(3))};
}

// "ANSWER: X" (any case of the word, spaces allowed around the colon): the letter.
std::optional<char> AikenAnswer(std::string_view line) {
  // Clearing bit 0x20 turns an ASCII small letter into its capital and leaves capitals alone, so
  // "Answer : b" matches and gives 'B'. "Answers vary" fails at the colon test and is no answer
  // line.
  constexpr std::string_view word = "ANSWER";
  if (line.size() < word.size()) return std::nullopt;
  for (size_t i = 0; i < word.size(); ++i)
    if ((line[i] & ~0x20) != word[i]) return std::nullopt;
  std::string_view rest = Trim(line.substr(word.size()));
  if (rest.empty() || rest.front() != ':') return std::nullopt;
  rest = Trim(rest.substr(1));
  // Two results stand for an answer line that names no usable letter: '\0' for nothing after the
  // colon, '?' for anything but a single letter ("ANSWER: AB"). Neither can equal an option's
  // letter, so the caller reports both.
  if (rest.empty()) return '\0';
  const char letter = static_cast<char>(rest.front() & ~0x20);
  return IsLetter(letter) && rest.size() == 1 ? letter : '?';
}

// One question being read, with its options by letter.
struct Pending {
  // Line numbers start at 1, so 0 marks that no question is open; assigning {} closes one.
  int line = 0;
  std::string text;
  std::vector<std::pair<char, std::string>> options;
  std::string right;  // OpenTriviaQA's "^" line
  bool hasRight = false;

  bool Empty() const { return line == 0; }
};

// The options in their order, the one at `right` first.
RawQuestion Assemble(Pending& pending, size_t right) {
  // `right` must be a valid index into the options. With options A, B, C, D and right 2, C becomes
  // the right answer and A, B, D the wrong ones in that order. The strings are moved out, so the
  // caller has to reset `pending` afterwards.
  RawQuestion raw;
  raw.line = pending.line;
  raw.text = std::move(pending.text);
  raw.right = std::move(pending.options[right].second);
  for (size_t i = 0; i < pending.options.size(); ++i)
    if (i != right) raw.wrong.push_back(std::move(pending.options[i].second));
  return raw;
}

}  // namespace

ImportResult ImportAiken(std::string_view text, const ImportOptions& options) {
  ImportResult result;
  QuestionCollector collector(result, options);
  std::vector<TextLine> lines;
  if (!SplitLines(text, collector, lines)) return result;
  Pending pending;
  // Reports and drops a question whose answer line never came. Does nothing when none is open, so
  // it can be called at the end of any text.
  const auto unfinished = [&]() {
    if (pending.Empty()) return;
    collector.Skip(pending.line, 1, "question " + Quote(pending.text) + " has no \"ANSWER: X\" line; left out",
                   "no ANSWER line");
    pending = {};
  };
  for (const TextLine& line : lines) {
    const std::string_view content = Trim(line.text);
    if (content.empty()) continue;
    if (const auto answer = AikenAnswer(content)) {
      if (pending.Empty()) {
        collector.Skip(line.number, 1, "an ANSWER line without a question before it; ignored", "stray line");
        continue;
      }
      // The option count serves as "not found", since no index can reach it.
      size_t right = pending.options.size();
      for (size_t i = 0; i < pending.options.size(); ++i)
        if (pending.options[i].first == *answer) right = i;
      if (right == pending.options.size()) {
        const std::string given = *answer == '\0'  ? "no letter"
                                  : *answer == '?' ? "not one letter"
                                                   : std::string("the letter ") + *answer;
        collector.Skip(line.number, 1,
                       "question " + Quote(pending.text) + ": ANSWER gives " + given +
                           ", which names none of its options; left out",
                       "answer names no option");
      } else {
        collector.Add(Assemble(pending, right));
      }
      pending = {};
      continue;
    }
    // Without an open question, a line shaped like an option falls through and starts a question
    // instead.
    if (const auto option = AikenOption(content); option && !pending.Empty()) {
      pending.options.emplace_back(option->first, std::string(option->second));
      continue;
    }
    // A question line. A question that has options already and no answer is unfinished.
    if (!pending.Empty() && !pending.options.empty()) unfinished();
    // After an unfinished question was dropped above, `pending` is empty again and this line opens
    // the next one.
    if (pending.Empty()) {
      pending.line = line.number;
      pending.text = std::string(content);
    } else {
      pending.text += ' ';  // Aiken wants one line; a wrapped question is read whole
      pending.text += content;
    }
  }
  // The last question has no later line that could reveal its missing answer.
  unfinished();
  return result;
}

ImportResult ImportOpenTriviaQa(std::string_view text, const ImportOptions& options) {
  ImportResult result;
  QuestionCollector collector(result, options);
  std::vector<TextLine> lines;
  if (!SplitLines(text, collector, lines)) return result;
  Pending pending;
  bool inQuestion = false;  // between "#Q" and "^": further lines belong to the question
  // Settles the open question, when its options are all known. For "^ 4" with "A 3" and "B 4" the
  // match is index 1, leaving "3" as a wrong option.
  const auto finish = [&]() {
    if (pending.Empty()) return;
    if (!pending.hasRight) {
      collector.Skip(pending.line, 1, "question " + Quote(pending.text) + " has no \"^\" answer line; left out",
                     "no right answer");
    } else {
      size_t right = pending.options.size();
      // Stops at the first option equal to the answer; a second equal one stays among the wrong
      // options. The comparison is exact, including case.
      for (size_t i = 0; i < pending.options.size() && right == pending.options.size(); ++i)
        if (pending.options[i].second == pending.right) right = i;
      if (right == pending.options.size()) {
        collector.Skip(pending.line, 1,
                       "question " + Quote(pending.text) + ": its answer " + Quote(pending.right) +
                           " is none of its options; left out",
                       "answer names no option");
      } else {
        collector.Add(Assemble(pending, right));
      }
    }
    pending = {};
    inQuestion = false;
  };
  for (const TextLine& line : lines) {
    const std::string_view content = Trim(line.text);
    if (content.starts_with("#Q")) {
      // The previous question must be settled before its fields are overwritten.
      finish();
      pending.line = line.number;
      pending.text = std::string(Trim(content.substr(2)));
      inQuestion = true;
      continue;
    }
    if (content.empty()) continue;
    if (pending.Empty()) {
      collector.Skip(line.number, 1, "text outside a question (questions start with \"#Q\"); ignored", "stray line");
      continue;
    }
    if (content.front() == '^') {
      pending.right = std::string(Trim(content.substr(1)));
      pending.hasRight = true;
      // From here on, lines are read as options. Before it, a line such as "A man walks in" still
      // belongs to the question.
      inQuestion = false;
      continue;
    }
    if (inQuestion) {
      pending.text += '\n';
      pending.text += content;
      continue;
    }
    // A lone letter counts as an option with empty text; testing the size first keeps content[1]
    // in range.
    if (IsLetter(content[0]) && (content.size() == 1 || content[1] == ' ' || content[1] == '\t')) {
      pending.options.emplace_back(content[0], std::string(Trim(content.substr(1))));
      continue;
    }
    // A line that is no option continues the last one (an option with a line break in it).
    if (!pending.options.empty()) {
      pending.options.back().second += ' ';
      pending.options.back().second += content;
    }
  }
  finish();
  return result;
}

}  // namespace qd::importer
