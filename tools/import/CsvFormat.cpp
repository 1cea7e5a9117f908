/*
 * Turns CSV text into questions in one pass. CsvReader splits the text into records and keeps
 * track of line numbers; ImportCsv takes the first record that is not blank as the header, maps
 * column names to indexes and hands each later row to the collector. A bad row is skipped with a
 * message and reading goes on, while a bad header or an unclosed quote is reported as fatal.
 */
#include "tools/import/CsvFormat.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Json.h"
#include "tools/import/QuestionCollector.h"
#include "tools/import/TextLines.h"

namespace qd::importer {

namespace {

// One record and where it starts; `problem` is set when its quoting is broken.
struct Record {
  int line = 0;
  std::vector<std::string> fields;
  std::string problem;
  int problemColumn = 1;
};

// A cursor over text it does not own, so the text must outlive it. `at` and `line` advance
// together and carry over from one Next to the next.
class CsvReader {
 public:
  CsvReader(std::string_view text, char separator) : text(text), separator(separator) {}

  // False at the end of the text; an unclosed quote sets `unclosedAt` and ends the reading.
  bool Next(Record& record) {
    record = {};
    if (at >= text.size()) return false;
    // Taken before reading, since quoted line breaks can move `line` on within the record.
    record.line = line;
    std::string field;
    bool quoted = false;     // inside quotes
    bool wasQuoted = false;  // this field began with a quote
    size_t quoteAt = 0;
    while (at < text.size()) {
      const char c = text[at];
      if (quoted) {
        if (c == '"') {
          // A doubled quote inside quotes stands for one, so "say ""hi""" reads as say "hi".
          if (at + 1 < text.size() && text[at + 1] == '"') {
            field += '"';
            at += 2;
            continue;
          }
          quoted = false;
          ++at;
          continue;
        }
        if (c == '\n') ++line;
        // A lone CR counts as a line break; in CR LF only the LF counts, so the pair is one line.
        if (c == '\r' && !(at + 1 < text.size() && text[at + 1] == '\n')) ++line;
        field += c;
        ++at;
        continue;
      }
      if (c == separator) {
        record.fields.push_back(std::move(field));
        field.clear();
        wasQuoted = false;
        ++at;
        continue;
      }
      if (c == '\n' || c == '\r') {
        at += (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ? 2 : 1;
        ++line;
        break;
      }
      // A quote opens quoting only when nothing but blanks came before it in the field, and those
      // blanks are dropped. In ab"c it is an ordinary character.
      if (c == '"' && Trim(field).empty() && !wasQuoted) {
        field.clear();
        quoted = wasQuoted = true;
        quoteAt = at;
        ++at;
        continue;
      }
      // Blanks after a closing quote are allowed. Only the first problem is kept, and reading goes
      // on to the end of the row so that the next record starts in the right place.
      if (wasQuoted && c != ' ' && c != '\t' && record.problem.empty()) {
        record.problem = "text after the closing quote of a field (write a quote inside quotes as \"\")";
        record.problemColumn = Json::LineColumn(text, at).second;
      }
      field += c;
      ++at;
    }
    if (quoted) {
      unclosedAt = quoteAt;
      return false;
    }
    // The last field has no separator after it; a row ending in a separator therefore gets an
    // empty last field.
    record.fields.push_back(std::move(field));
    return true;
  }

  std::optional<size_t> unclosedAt;

 private:
  std::string_view text;
  char separator;
  size_t at = 0;
  int line = 1;
};

std::string Lower(std::string_view text) {
  std::string out(Trim(text));
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool Blank(const Record& record) {
  for (const std::string& field : record.fields)
    if (!Trim(field).empty()) return false;
  return true;
}

// Decided from the first line only, where one comma is enough to rule out semicolons.
char Separator(std::string_view text) {
  const std::string_view header = text.substr(0, text.find_first_of("\r\n"));
  if (header.find(',') == std::string_view::npos && header.find(';') != std::string_view::npos) return ';';
  return ',';
}

}  // namespace

ImportResult ImportCsv(std::string_view text, const ImportOptions& options) {
  ImportResult result;
  QuestionCollector collector(result, options);
  // Must come first, or the mark would stick to the first column name and it would not be
  // recognised.
  text = WithoutByteOrderMark(text);
  if (!CheckText(text, collector)) return result;
  CsvReader reader(text, Separator(text));
  Record record;
  // The header: the first row that is not blank.
  bool haveHeader = false;
  while (reader.Next(record)) {
    if (!Blank(record)) {
      haveHeader = true;
      break;
    }
  }
  // Reads `unclosedAt` without checking it, so call it only when that is set.
  const auto unclosed = [&]() {
    const auto [line, column] = Json::LineColumn(text, *reader.unclosedAt);
    collector.Fatal(line, column, "a quoted field that is never closed");
  };
  if (!haveHeader) {
    if (reader.unclosedAt)
      unclosed();
    else
      collector.Fatal(0, 0, "no header row (question,right,wrong1,wrong2,wrong3[,explanation][,category])");
    return result;
  }
  std::optional<size_t> question, right, explanation, category;
  // If a number appears twice, emplace keeps the first column; for the other names the last column
  // wins.
  std::map<int, size_t> wrong;  // by number, so wrong2 comes before wrong10
  for (size_t i = 0; i < record.fields.size(); ++i) {
    const std::string name = Lower(record.fields[i]);
    if (name == "question")
      question = i;
    else if (name == "right")
      right = i;
    else if (name == "explanation")
      explanation = i;
    else if (name == "category")
      category = i;
    else if (name.starts_with("wrong")) {
      const std::string number = name.substr(5);
      // At most three digits keeps stoi within range. A bare "wrong" or "wrongly" is ignored like
      // an unknown column.
      if (!number.empty() && number.size() < 4 && number.find_first_not_of("0123456789") == std::string::npos)
        wrong.emplace(std::stoi(number), i);
    }
  }
  if (!question || !right || wrong.empty()) {
    collector.Fatal(record.line, 1,
                    "the header row must name the columns question, right, wrong1, wrong2, wrong3 "
                    "(and may add explanation, category)");
    return result;
  }
  // Saved now because the loop below reuses `record`.
  const size_t columns = record.fields.size();
  const int headerLine = record.line;
  while (reader.Next(record)) {
    if (Blank(record)) continue;
    if (!record.problem.empty()) {
      collector.Skip(record.line, record.problemColumn, record.problem + "; row left out", "broken quoting");
      continue;
    }
    // An extra field shifts those after it, so the columns could no longer be matched to their
    // names.
    if (record.fields.size() > columns) {
      collector.Skip(record.line, 1,
                     "a row of " + std::to_string(record.fields.size()) + " fields, the header on line " +
                         std::to_string(headerLine) + " names " + std::to_string(columns) +
                         " (a comma inside a field needs quotes); row left out",
                     "too many fields");
      continue;
    }
    // Pads short rows with empty fields, so the column indexes below stay in range.
    record.fields.resize(columns);
    RawQuestion raw;
    raw.line = record.line;
    raw.text = std::move(record.fields[*question]);
    raw.right = std::string(Trim(record.fields[*right]));
    // Goes through the map in number order, whatever the order of the columns.
    for (const auto& [number, column] : wrong) raw.wrong.emplace_back(Trim(record.fields[column]));
    if (explanation) raw.explanation = std::string(Trim(record.fields[*explanation]));
    if (category) raw.category = std::string(Trim(record.fields[*category]));
    raw.text = std::string(Trim(raw.text));
    collector.Add(std::move(raw));
  }
  // Rows before the open quote have already gone to the collector by now.
  if (reader.unclosedAt) unclosed();
  return result;
}

}  // namespace qd::importer
