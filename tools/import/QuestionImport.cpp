/*
 * Chooses the reader for a question text and writes questions out as the game's JSON. DetectFormat
 * works out a Format from the file extension and then the text, and ImportText hands the text to
 * the importer for that Format. The game's own format goes through JSONReader, whose messages are
 * taken apart into ImportProblem entries so that they look like those of the other importers.
 * WriteQuestionFile goes the other way, from a list of questions to one JSON text.
 */
#include "tools/import/QuestionImport.h"

#include "combat/JSONReader.h"
#include "tools/import/CsvFormat.h"
#include "tools/import/GiftFormat.h"
#include "tools/import/LineFormats.h"
#include "tools/import/OpenTdbFormat.h"
#include "tools/import/TextLines.h"

namespace qd::importer {

namespace {

// Read in both directions. FormatName returns data() as a C string, which works because each view
// spans a whole string literal and is followed by its NUL.
constexpr std::pair<std::string_view, Format> formatNames[] = {
    {"opentdb", Format::OpenTdb}, {"opentriviaqa", Format::OpenTriviaQa},
    {"aiken", Format::Aiken},     {"gift", Format::Gift},
    {"csv", Format::Csv},         {"game", Format::Game},
};

// Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 characters stay as they
// are.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The first non-blank character of the text, after a byte order mark.
char FirstCharacter(std::string_view text) {
  for (const char c : WithoutByteOrderMark(text))
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return c;
  return '\0';
}

// Ignores case as well as spaces and tabs in front, so "  answer: B" matches "ANSWER:". The search
// ends after `limit` bytes, which bounds the work on a large file.
bool HasLineStarting(std::string_view text, std::string_view start, size_t limit = 1 << 16) {
  text = text.substr(0, limit);
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.size() >= start.size() && Lower(std::string(line.substr(0, start.size()))) == Lower(std::string(start)))
      return true;
    // After a last line without a line end this lands past the size, which ends the loop.
    at = end + 1;
  }
  return false;
}

void AppendJsonString(std::string& out, std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out += hex[byte >> 4];
          out += hex[byte & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

ImportResult ReadGameFile(std::string_view text) {
  ImportResult result;
  std::string error;
  std::vector<std::string> warnings;
  const auto problem = [](const std::string& line, ImportProblem::Kind kind, const char* why) {
    // "input:<line>:<column>: <reason>" from the game's reader, taken apart again.
    ImportProblem out{kind, 0, 0, line, why};
    const size_t first = line.find(':');
    if (first == std::string::npos) return out;
    const size_t second = line.find(':', first + 1);
    const size_t third = second == std::string::npos ? second : line.find(':', second + 1);
    // With fewer than three colons there is no position to read: line and column stay 0 and the
    // reason is what follows the first colon.
    if (third == std::string::npos) {
      out.reason = line.substr(first + 1);
      if (out.reason.starts_with(' ')) out.reason.erase(0, 1);
      return out;
    }
    try {
      // std::stoi throws when the part between two colons is no number or too large, as when the
      // colons belong to the message itself. The catch then keeps everything after the first colon
      // as the reason.
      out.line = std::stoi(line.substr(first + 1, second - first - 1));
      out.column = std::stoi(line.substr(second + 1, third - second - 1));
      // substr throws when it starts past the end, so a message that stops right at its third
      // colon gets an empty reason instead.
      out.reason = line.substr(third + 2 <= line.size() ? third + 2 : line.size());
    } catch (const std::exception&) {
      out.reason = line.substr(first + 1);
    }
    return out;
  };
  KRTrivia file;
  // On failure the result holds the one fatal problem and no questions, even if the reader had
  // filled in some.
  if (!JSONReader::ParseQuestions(text, "input", file, error, warnings)) {
    result.problems.push_back(problem(error, ImportProblem::Kind::Fatal, "unusable file"));
    return result;
  }
  result.questions = std::move(file.trivia);
  for (const std::string& warning : warnings)
    result.problems.push_back(problem(warning, ImportProblem::Kind::Skipped, "fewer than four options"));
  return result;
}

}  // namespace

std::optional<Format> FormatNamed(std::string_view name) {
  for (const auto& [known, format] : formatNames)
    if (known == name) return format;
  return std::nullopt;
}

const char* FormatName(Format format) {
  for (const auto& [known, named] : formatNames)
    if (named == format) return known.data();
  return "game";
}

// The tests run from the surest sign to the weakest and the first match wins, so their order
// matters. The extensions .csv and .gift settle it without a look at the text.
Format DetectFormat(const std::filesystem::path& file, std::string_view text) {
  const std::string extension = Lower(file.extension().string());
  if (extension == ".csv") return Format::Csv;
  if (extension == ".gift") return Format::Gift;
  const std::string_view head = text.substr(0, 1 << 16);
  if (extension == ".json" || FirstCharacter(text) == '{') {
    // The member that names the list tells the two apart.
    const size_t results = head.find("\"results\"");
    const size_t trivia = head.find("\"trivia\"");
    // When both names occur the earlier one wins: "results" at byte 20 and "trivia" at byte 300
    // give OpenTdb. With neither in the head the answer is Game.
    if (results != std::string_view::npos && (trivia == std::string_view::npos || results < trivia))
      return Format::OpenTdb;
    return Format::Game;
  }
  // Line markers are tried before single characters, since commas, braces and equals signs also
  // turn up in ordinary question texts. An Aiken option "A. Paris, France" would otherwise make
  // the file Csv.
  if (HasLineStarting(head, "#Q")) return Format::OpenTriviaQa;
  if (HasLineStarting(head, "ANSWER:")) return Format::Aiken;
  if (head.find('{') != std::string_view::npos &&
      (head.find('~') != std::string_view::npos || head.find('=') != std::string_view::npos))
    return Format::Gift;
  if (head.find(',') != std::string_view::npos || head.find(';') != std::string_view::npos) return Format::Csv;
  return Format::Aiken;
}

// `encoding` matters to OpenTdb alone. `options` is not used for Game, whose questions are taken
// as JSONReader gives them.
ImportResult ImportText(std::string_view text, Format format, const ImportOptions& options,
                        std::optional<TextEncoding> encoding) {
  switch (format) {
    case Format::OpenTdb:
      return ImportOpenTdb(text, options, encoding);
    case Format::OpenTriviaQa:
      return ImportOpenTriviaQa(text, options);
    case Format::Aiken:
      return ImportAiken(text, options);
    case Format::Gift:
      return ImportGift(text, options);
    case Format::Csv:
      return ImportCsv(text, options);
    case Format::Game:
      break;
  }
  return ReadGameFile(text);
}

std::string WriteQuestionFile(const std::vector<KRQuestion>& questions) {
  std::string out;
  // Only a guess for reserve: a low one costs a reallocation, not a wrong result. The 4 added per
  // option covers its two quotes and the ", " between options.
  size_t estimate = 32;
  for (const KRQuestion& question : questions) {
    estimate += 120 + question.questionID.size() + question.questionType.size() + question.questionText.size() +
                question.explanation.size();
    for (const std::string& option : question.options) estimate += option.size() + 4;
  }
  out.reserve(estimate);
  out += "{\n  \"trivia\": [\n";
  for (size_t i = 0; i < questions.size(); ++i) {
    const KRQuestion& question = questions[i];
    out += "    {\"questionID\": ";
    AppendJsonString(out, question.questionID);
    out += ", \"questionType\": ";
    AppendJsonString(out, question.questionType);
    out += ", \"questionText\": ";
    AppendJsonString(out, question.questionText);
    out += ", \"options\": [";
    for (size_t o = 0; o < question.options.size(); ++o) {
      if (o > 0) out += ", ";
      AppendJsonString(out, question.options[o]);
    }
    out += "], \"answer\": " + std::to_string(question.answer);
    // The member is left out when empty, so a reader has to treat it as optional.
    if (!question.explanation.empty()) {
      out += ", \"explanation\": ";
      AppendJsonString(out, question.explanation);
    }
    // JSON allows no comma after the last element. An empty list skips the loop and still gives a
    // valid file with an empty array.
    out += i + 1 < questions.size() ? "},\n" : "}\n";
  }
  out += "  ]\n}\n";
  return out;
}

}  // namespace qd::importer
