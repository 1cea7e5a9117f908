/*
 * Reads GIFT text and keeps only multiple-choice questions with exactly one right answer. Read
 * gathers lines into a block, Finish splits the block into title, question text and answer body,
 * and Answers sorts out the question type and passes the result to the collector. Other types are
 * skipped with a reason. Escapes stay in the text until it has been split, because a backslash is
 * what tells a literal sign from a control sign.
 */
#include "tools/import/GiftFormat.h"

#include <string>
#include <vector>

#include "tools/import/QuestionCollector.h"
#include "tools/import/TextLines.h"

namespace qd::importer {

namespace {

constexpr std::string_view specials = "~=#{}:\\";

// Offset of the first unescaped `c` in text from `from`, or npos.
size_t FindUnescaped(std::string_view text, char c, size_t from = 0) {
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] == '\\') {
      // Jumps over the escaped character too: in a\{b{ the search for { gives offset 4, not 2.
      ++i;
      continue;
    }
    if (text[i] == c) return i;
  }
  return std::string_view::npos;
}

// Only the characters in `specials` and the letter n lose their backslash; any other pair, such as
// \d, is kept as written.
std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char next = text[i + 1];
      if (next == 'n') {
        out += '\n';
        ++i;
        continue;
      }
      if (specials.find(next) != std::string_view::npos) {
        out += next;
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return std::string(Trim(out));
}

// Collapses the line breaks and indents of a question written over several lines.
std::string OneLine(std::string_view text) {
  std::string out;
  bool space = false;
  for (const char c : text) {
    if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
      // A break is only noted here and written before the next visible character, so none appears
      // at the start or the end.
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

// `text` first holds the raw answer with its escapes and feedback, and is replaced by the clean
// text once those are split off.
struct Answer {
  char mark;  // '=' or '~'
  bool weighted = false;
  std::string text;
  std::string feedback;
};

// One question block, its lines joined, with the line and column where it starts.
struct Block {
  int line = 0;
  std::string text;
};

// The category outlives a block and applies to the questions after it until another one is named.
class GiftReader {
 public:
  GiftReader(ImportResult& result, const ImportOptions& options) : collector(result, options) {}

  void Read(std::string_view text) {
    std::vector<TextLine> lines;
    if (!SplitLines(text, collector, lines)) return;
    Block block;
    for (const TextLine& line : lines) {
      const std::string_view content = Trim(line.text);
      // Dropped before the blank-line test, so a comment inside a question does not end it.
      if (content.starts_with("//")) continue;
      if (content.empty()) {
        // A blank line ends a question, unless its answers are still open.
        if (!block.text.empty() && !Open(block.text)) Finish(block);
        continue;
      }
      // Recognised only between questions. Just the last part of the path is kept: "$CATEGORY:
      // top/science/space" gives "space".
      if (block.text.empty() && content.starts_with("$CATEGORY:")) {
        std::string_view path = Trim(content.substr(10));
        if (const size_t slash = path.rfind('/'); slash != std::string_view::npos) path = path.substr(slash + 1);
        category = std::string(Trim(path));
        continue;
      }
      if (block.text.empty())
        block.line = line.number;
      else
        block.text += '\n';
      block.text += line.text;
    }
    // The last question may have no blank line after it.
    if (!block.text.empty()) Finish(block);
  }

 private:
  // Looks for the closing brace only after the first opening one, and ignores escaped braces.
  static bool Open(std::string_view text) {
    const size_t open = FindUnescaped(text, '{');
    return open != std::string_view::npos && FindUnescaped(text, '}', open) == std::string_view::npos;
  }

  void Skip(const Block& block, const std::string& title, const std::string& reason, const char* why) {
    collector.Skip(block.line, 1, "question " + Quote(title) + " " + reason + "; left out", why);
  }

  // Every way out empties the block, since Read takes an empty text to mean that no question has
  // begun. `text` is a view into the block, so the reset has to come after its last use.
  void Finish(Block& block) {
    std::string_view text = Trim(block.text);
    // "::title::" names the question; the name is not shown.
    std::string title;
    if (text.starts_with("::")) {
      const size_t end = text.find("::", 2);
      if (end == std::string_view::npos) {
        collector.Skip(block.line, 1, "a question title \"::\" that is never closed; left out", "broken question");
        block = {};
        return;
      }
      title = Unescape(text.substr(2, end - 2));
      text = Trim(text.substr(end + 2));
    }
    const size_t open = FindUnescaped(text, '{');
    const size_t close = open == std::string_view::npos ? open : FindUnescaped(text, '}', open);
    if (open == std::string_view::npos) {
      Skip(block, title.empty() ? OneLine(text) : title, "has no answers in { } (a description, not a question)",
           "not a question");
      block = {};
      return;
    }
    if (close == std::string_view::npos) {
      Skip(block, title.empty() ? OneLine(text.substr(0, open)) : title,
           "opens its answers with { and never closes them", "broken question");
      block = {};
      return;
    }
    std::string before = Unescape(text.substr(0, open));
    // Not empty when the answers sit inside a sentence: "Paris is in {...} today" becomes "Paris
    // is in _____ today".
    const std::string after = Unescape(text.substr(close + 1));
    // A format tag such as "[html]" or "[markdown]" says how the text is written.
    if (before.starts_with('[')) {
      // The limit takes only short tags, with "]" at offset 11 or less; a longer bracketed phrase
      // stays part of the question.
      const size_t end = before.find(']');
      if (end != std::string::npos && end < 12) before = std::string(Trim(std::string_view(before).substr(end + 1)));
    }
    // Answers in the middle of the sentence: the missing word becomes a blank.
    std::string question = after.empty() ? OneLine(before) : OneLine(before + " _____ " + after);
    // Used only to name the question in messages. It is a copy, because Answers moves `question`
    // away.
    const std::string label = !title.empty() ? title : question;
    Answers(block, label, question, text.substr(open + 1, close - open - 1));
    block = {};
  }

  void Answers(const Block& block, const std::string& label, std::string& question, std::string_view body) {
    std::string_view inside = Trim(body);
    while (!inside.empty() && (inside.front() == '\n' || inside.front() == '\r')) inside = Trim(inside.substr(1));
    std::string general;
    // Cut off before anything else, or its # signs would be read as the feedback of the last
    // answer.
    if (const size_t general4 = inside.find("####"); general4 != std::string_view::npos) {
      general = Unescape(inside.substr(general4 + 4));
      inside = inside.substr(0, general4);
    }
    const std::string bare = OneLine(inside);
    if (bare.empty()) return Skip(block, label, "is an essay question (empty answers)", "essay question");
    if (bare.front() == '#') return Skip(block, label, "is a numerical question", "numerical question");
    // Stops at the first #, so "TRUE#Well done" is recognised as well. The word must be the whole
    // answer, in capitals.
    const std::string word = bare.substr(0, bare.find('#'));
    if (word == "T" || word == "TRUE" || word == "F" || word == "FALSE")
      return Skip(block, label, "is a true/false question", "true/false question");
    std::vector<Answer> answers;
    for (size_t i = 0; i < inside.size(); ++i) {
      const char c = inside[i];
      if (c == '\\') {
        if (answers.empty()) break;
        // Keeps the backslash with the character it protects: an escaped = or ~ starts no new
        // answer here, and the steps below can still tell it from a real sign.
        answers.back().text += c;
        if (i + 1 < inside.size()) answers.back().text += inside[++i];
        continue;
      }
      if (c == '=' || c == '~') {
        answers.push_back({c, false, {}, {}});
        continue;
      }
      // Only white space may come before the first mark.
      if (answers.empty()) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        return Skip(block, label, "has answers that start with neither = nor ~", "broken question");
      }
      answers.back().text += c;
    }
    int rightCount = 0, wrongCount = 0;
    bool arrow = false;
    for (Answer& answer : answers) {
      std::string_view raw = answer.text;
      // Split before unescaping, because afterwards an escaped # would look like the start of
      // feedback.
      if (const size_t hash = FindUnescaped(raw, '#'); hash != std::string_view::npos) {
        answer.feedback = Unescape(raw.substr(hash + 1));
        raw = raw.substr(0, hash);
      }
      std::string_view trimmed = Trim(raw);
      // A leading % is a weight, as in ~%50%Paris.
      if (trimmed.starts_with('%')) answer.weighted = true;
      arrow = arrow || trimmed.find("->") != std::string_view::npos;
      // `trimmed` views answer.text itself; the new string is complete before the assignment
      // replaces the old one.
      answer.text = OneLine(Unescape(trimmed));
      (answer.mark == '=' ? rightCount : wrongCount)++;
    }
    // Comes before the counts, since a weighted question may have no = at all and would get the
    // wrong reason.
    for (const Answer& answer : answers)
      if (answer.weighted)
        return Skip(block, label, "gives weights to its answers (a multiple-answer question)", "weighted answers");
    // Matching pairs are all marked with =, so they must be caught before the short-answer test.
    // An arrow in a question that has ~ answers does no harm.
    if (wrongCount == 0 && arrow) return Skip(block, label, "is a matching question", "matching question");
    if (wrongCount == 0) return Skip(block, label, "is a short-answer question (no ~ wrong answers)", "short answer");
    if (rightCount != 1)
      return Skip(block, label,
                  rightCount == 0 ? "marks no answer right with =" : "marks more than one answer right with =",
                  rightCount == 0 ? "no right answer" : "more than one right answer");
    RawQuestion raw;
    raw.line = block.line;
    raw.text = std::move(question);
    // Copied, not moved: later questions need it too.
    raw.category = category;
    for (Answer& answer : answers) {
      if (answer.mark == '=') {
        raw.right = std::move(answer.text);
        // Feedback on the right answer takes precedence over the general feedback; feedback on
        // wrong answers is not passed on.
        raw.explanation = !answer.feedback.empty() ? std::move(answer.feedback) : general;
      } else {
        raw.wrong.push_back(std::move(answer.text));
      }
    }
    if (raw.explanation.empty()) raw.explanation = general;
    collector.Add(std::move(raw));
  }

  QuestionCollector collector;
  std::string category;
};

}  // namespace

ImportResult ImportGift(std::string_view text, const ImportOptions& options) {
  ImportResult result;
  GiftReader reader(result, options);
  reader.Read(text);
  return result;
}

}  // namespace qd::importer
