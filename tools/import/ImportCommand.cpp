/*
 * Turns quiz files of several formats into one question file, or checks a single file and reports
 * on it. RunImportCommand parses the arguments into Options, then either hands over to Check or
 * takes the inputs one by one through ImportFile, PrintProblems and PrintSummary. Questions gather
 * in memory and are written in one go after the last input, so one unusable input stops the whole
 * output. Text goes only to the two streams passed in, and success or failure is told by the
 * returned exit status.
 */
#include "tools/import/ImportCommand.h"

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>

#include "platform/data/AtomicFile.h"
#include "platform/data/Json.h"
#include "tools/import/QuestionImport.h"

namespace qd::importer {

namespace {

// The parsed command line. An unset format or encoding means it is found from the input; a set
// `check` selects the report mode, in which inputs and output must stay empty.
struct Options {
  std::vector<std::filesystem::path> inputs;
  std::filesystem::path output;
  std::optional<std::filesystem::path> check;
  std::optional<Format> format;
  std::optional<TextEncoding> encoding;
  std::string category;
  bool help = false;
};

// Letters, digits, '-' and '_' of a file's stem, for question ids.
std::string IdStem(const std::filesystem::path& file) {
  // Works byte by byte: capitals become small letters, spaces and dots become '-', and other bytes
  // outside the allowed set are dropped. "My Quiz.v2.txt" has the stem "My Quiz.v2" and gives
  // "my-quiz-v2". Different names can end up equal ("My Quiz" and "my.quiz"), which
  // RunImportCommand has to sort out.
  std::string stem;
  for (const char c : file.stem().string()) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
      stem += c;
    else if (c >= 'A' && c <= 'Z')
      stem += static_cast<char>(c - 'A' + 'a');
    else if (c == ' ' || c == '.')
      stem += '-';
  }
  // A name made only of dropped characters would leave ids without a label.
  return stem.empty() ? "imported" : stem;
}

// Returns an empty string when the arguments are fine, else the message to print. Faults in a
// single option end the loop at once; rules about how options combine are checked after it, so the
// order of the arguments does not matter. An option given twice keeps its last value.
std::string ParseArgs(const std::vector<std::string>& args, Options& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument as the option's value and moves `i` past it, so the loop does not
    // read it again as an input. False means the command line ended after the option.
    const auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    std::string given;
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "-o" || arg == "--output") {
      if (!value(given)) return arg + " needs a file";
      options.output = given;
    } else if (arg == "--check") {
      if (!value(given)) return "--check needs a file";
      options.check = given;
    } else if (arg == "--format") {
      if (!value(given)) return "--format needs a name";
      options.format = FormatNamed(given);
      if (!options.format) return "unknown format \"" + given + "\" (opentdb, opentriviaqa, aiken, gift, csv, game)";
    } else if (arg == "--encoding") {
      if (!value(given)) return "--encoding needs a name";
      options.encoding = EncodingNamed(given);
      if (!options.encoding) return "unknown encoding \"" + given + "\" (html, url3986, base64, none)";
    } else if (arg == "--category") {
      if (!value(given)) return "--category needs a name";
      options.category = given;
    } else if (arg.starts_with("-") && arg != "-") {
      return "unknown option \"" + arg + "\" (see --help)";
    } else {
      // A lone "-" also lands here, as an ordinary input name.
      options.inputs.emplace_back(arg);
    }
  }
  // Help needs neither input nor output, so it is settled before those checks. An unknown option
  // earlier or later on the line has already returned its error.
  if (options.help) return {};
  if (options.check) {
    // Rejected rather than ignored, since a check writes no file and reads only its own.
    if (!options.inputs.empty() || !options.output.empty()) return "--check takes one file and no other inputs";
    return {};
  }
  if (options.inputs.empty()) return "no input file (see --help)";
  if (options.output.empty()) return "no output file: give -o OUT.json";
  return {};
}

// One input with what came of it. The path and format are kept beside the result because both
// printers show them.
struct FileImport {
  std::filesystem::path file;
  Format format = Format::Game;
  ImportResult result;
};

// Reads and converts one file without printing. `source` becomes the label of its question ids, so
// the caller must pass a distinct one for each input.
FileImport ImportFile(const std::filesystem::path& file, const Options& options, const std::string& source) {
  FileImport imported;
  imported.file = file;
  std::string text;
  try {
    text = Json::ReadFile(file);
  } catch (const JsonError& error) {
    imported.result.problems.push_back({ImportProblem::Kind::Fatal, 0, 0, error.Reason(), "unusable file"});
    return imported;
  }
  // Detection gets the text as well as the name, which is why the file is read first.
  imported.format = options.format ? *options.format : DetectFormat(file, text);
  ImportOptions importOptions;
  importOptions.source = source;
  // The category falls back to the file's stem as written, not to its IdStem form: "World
  // History.txt" gives "World History".
  importOptions.defaultCategory = !options.category.empty() ? options.category : file.stem().string();
  imported.result = ImportText(text, imported.format, importOptions, options.encoding);
  return imported;
}

void PrintProblems(const FileImport& imported, std::ostream& out) {
  for (const ImportProblem& problem : imported.result.problems) {
    out << imported.file.string();
    if (problem.line > 0) out << ':' << problem.line << ':' << (problem.column > 0 ? problem.column : 1);
    out << ": " << problem.reason << '\n';
  }
}

void PrintSummary(const FileImport& imported, std::ostream& out) {
  const ImportResult& result = imported.result;
  // The set and the maps below count each name once and keep names sorted, so the same result
  // prints the same line.
  std::set<std::string> categories;
  for (const KRQuestion& question : result.questions) categories.insert(question.questionType);
  // Keyed by the short `why`, not by `reason`, whose text quotes the single question and would
  // hardly ever group.
  std::map<std::string, int> skipped, trimmed;
  int skippedCount = 0;
  for (const ImportProblem& problem : result.problems) {
    if (problem.kind == ImportProblem::Kind::Skipped) {
      ++skipped[problem.why];
      ++skippedCount;
    } else if (problem.kind == ImportProblem::Kind::Trimmed) {
      ++trimmed[problem.why];
    }
  }
  out << imported.file.string() << " (" << FormatName(imported.format) << "): " << result.questions.size()
      << (result.questions.size() == 1 ? " question" : " questions") << " in " << categories.size()
      << (categories.size() == 1 ? " category" : " categories");
  if (!categories.empty()) {
    out << " (";
    bool first = true;
    for (const std::string& category : categories) {
      // Questions with an empty questionType form one category of their own, shown by words
      // because an empty name would vanish from the list.
      out << (first ? "" : ", ") << (category.empty() ? "no category" : category);
      first = false;
    }
    out << ")";
  }
  // The total comes first, then its parts: two problems with the key "no ANSWER line" and one with
  // "stray line" print as "; 3 left out (2 no ANSWER line, 1 stray line)".
  out << "; " << skippedCount << " left out";
  if (skippedCount > 0) {
    out << " (";
    bool first = true;
    for (const auto& [why, count] : skipped) {
      out << (first ? "" : ", ") << count << ' ' << why;
      first = false;
    }
    out << ")";
  }
  // Trimmed questions were kept and are part of the question count above, so they stay out of the
  // left-out total.
  for (const auto& [why, count] : trimmed) out << "; " << count << ' ' << why;
  out << '\n';
}

// The report is the wanted output here, so problems go to `out`, while a conversion sends them to
// `err`. The summary is printed only for a file that yields at least one question.
int Check(const Options& options, std::ostream& out) {
  const FileImport imported = ImportFile(*options.check, options, IdStem(*options.check));
  PrintProblems(imported, out);
  if (imported.result.Failed()) return 2;
  if (imported.result.questions.empty()) {
    out << options.check->string() << ": no question can be used\n";
    return 2;
  }
  PrintSummary(imported, out);
  return 0;
}

}  // namespace

// Returns a string literal, so the pointer stays valid. The format and encoding names also stand
// in ParseArgs' error messages; a new one has to be added in both places.
const char* ImportUsage() {
  return "Usage: quizdelve-import INPUT... -o OUT.json [--format F] [--encoding E] [--category NAME]\n"
         "       quizdelve-import --check FILE [--format F] [--encoding E]\n"
         "\n"
         "Converts question sets into Quizdelve's question file. Drop the result in the game's\n"
         "data folder under questions/ and the game loads it as a pack.\n"
         "\n"
         "Formats (found from the extension and the text, or given with --format):\n"
         "  opentdb       Open Trivia DB JSON (\"results\" list); texts in HTML entities, url3986\n"
         "                or base64, found from the text or given with --encoding html|url3986|base64|none;\n"
         "                true/false questions are left out\n"
         "  opentriviaqa  OpenTriviaQA text: \"#Q question\", \"^ right answer\", \"A option\" lines\n"
         "  aiken         question line, \"A. option\" or \"A) option\" lines, \"ANSWER: A\"\n"
         "  gift          GIFT multiple choice: \"::title:: question {=right ~wrong ~wrong ~wrong}\",\n"
         "                feedback after # becomes the explanation; other kinds are left out\n"
         "  csv           header question,right,wrong1,wrong2,wrong3[,explanation][,category];\n"
         "                RFC 4180 quoting, UTF-8 with or without a byte order mark\n"
         "  game          Quizdelve's own question file\n"
         "\n"
         "Every question needs four options: one with fewer is left out, one with more keeps its\n"
         "right answer and the first three wrong ones. A question listing an option twice is left\n"
         "out. The category goes to questionType; formats without one take --category or the\n"
         "input file's name. Several inputs make one output file, written whole or not at all.\n"
         "\n"
         "  -o, --output FILE  the question file to write\n"
         "  --check FILE       report every problem as file:line:column: reason, then a summary;\n"
         "                     exit 2 when the file cannot be used\n"
         "  --format F         opentdb | opentriviaqa | aiken | gift | csv | game\n"
         "  --encoding E       html | url3986 | base64 | none (Open Trivia DB files)\n"
         "  --category NAME    the category of questions whose format carries none\n"
         "  --help             this text\n"
         "\n"
         "Exit status: 0 done, 2 an input cannot be used, no question is left, or a bad option.\n";
}

// Runs parsing, then help, then check, then the conversion. Each failure leaves through status 2
// before the success line is printed.
int RunImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  if (const std::string problem = ParseArgs(args, options); !problem.empty()) {
    err << "quizdelve-import: " << problem << '\n';
    return 2;
  }
  if (options.help) {
    out << ImportUsage();
    return 0;
  }
  if (options.check) return Check(options, out);

  std::vector<KRQuestion> questions;
  std::set<std::string> stems;
  bool failed = false;
  for (const std::filesystem::path& input : options.inputs) {
    // Two inputs of the same name still give distinct ids.
    std::string stem = IdStem(input);
    // The loop tries numbers until one is free. Inputs "a.txt", "a.csv" and "a-2.txt" get "a",
    // "a-2" and "a-2-2": the third finds its own stem taken by the second.
    for (int n = 2; stems.contains(stem); ++n) stem = IdStem(input) + "-" + std::to_string(n);
    stems.insert(stem);
    FileImport imported = ImportFile(input, options, stem);
    PrintProblems(imported, err);
    if (imported.result.Failed()) {
      // Goes on with the remaining inputs, so one run shows the problems of all of them; the flag
      // stops the writing later.
      failed = true;
      continue;
    }
    PrintSummary(imported, out);
    for (KRQuestion& question : imported.result.questions) questions.push_back(std::move(question));
  }
  if (failed) {
    err << "quizdelve-import: nothing written, an input cannot be used\n";
    return 2;
  }
  if (questions.empty()) {
    err << "quizdelve-import: nothing written, no question can be used\n";
    return 2;
  }
  // Write returns a message on failure and an empty string on success, the same convention as
  // ParseArgs.
  if (const std::string problem = AtomicFile::Write(options.output, WriteQuestionFile(questions)); !problem.empty()) {
    err << "quizdelve-import: " << problem << '\n';
    return 2;
  }
  out << "wrote " << questions.size() << (questions.size() == 1 ? " question" : " questions") << " to "
      << options.output.string() << '\n';
  return 0;
}

}  // namespace qd::importer
