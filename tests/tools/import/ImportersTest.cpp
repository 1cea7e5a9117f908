/*
 * Feeds small texts to the importers for Aiken, OpenTriviaQA, GIFT, CSV and Open Trivia DB, and
 * checks the questions and problems they return. Whatever the format, an imported question has
 * four options with the right one first. A question that does not fit is skipped or trimmed and
 * noted as a problem with its line, while a fatal problem makes the result unusable. The last
 * tests cover format detection, a round trip through the game's own JSON reader, and malformed
 * input given to each importer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/JSONReader.h"
#include "tools/import/CsvFormat.h"
#include "tools/import/GiftFormat.h"
#include "tools/import/LineFormats.h"
#include "tools/import/OpenTdbFormat.h"
#include "tools/import/QuestionImport.h"

namespace qd::importer {
namespace {

using Kind = ImportProblem::Kind;

// The source name becomes the front part of question IDs, as in "lms-1", and also the category of
// questions whose file gives none.
ImportOptions Named(const std::string& source) {
  ImportOptions options;
  options.source = source;
  options.defaultCategory = source;
  return options;
}

// Keeps the order in which the problems were reported, so comparing the list also checks which
// question caused which problem.
std::vector<std::string> Whys(const ImportResult& result, Kind kind) {
  std::vector<std::string> whys;
  for (const ImportProblem& problem : result.problems)
    if (problem.kind == kind) whys.push_back(problem.why);
  return whys;
}

// Points into the result's own problem list, so the result must stay alive while the pointer is
// used. Null means that the import had no fatal problem.
const ImportProblem* FirstFatal(const ImportResult& result) {
  for (const ImportProblem& problem : result.problems)
    if (problem.kind == Kind::Fatal) return &problem;
  return nullptr;
}

// --- Aiken ---------------------------------------------------------------------------------

// The two questions of the format's own description.
const char* const aikenExample =
    "What is the correct answer to this question?\n"
    "A. Is it this one?\n"
    "B. Maybe this answer?\n"
    "C. Possibly this one?\n"
    "D. Must be this one!\n"
    "ANSWER: D\n"
    "\n"
    "Which LMS has the most quiz import formats?\n"
    "A) Moodle\n"
    "B) ATutor\n"
    "C) Claroline\n"
    "D) Blackboard\n"
    "E) WebCT\n"
    "F) Ilias\n"
    "ANSWER: A\n";

TEST(AikenImport, DocumentedExampleRightAnswerFirstAndSixOptionsTrimmed) {
  const ImportResult result = ImportAiken(aikenExample, Named("lms"));
  ASSERT_EQ(result.questions.size(), 2u);
  // The answer is D, so the fourth option moves to the front and the other three keep their order.
  EXPECT_EQ(result.questions[0].options, (std::vector<std::string>{"Must be this one!", "Is it this one?",
                                                                   "Maybe this answer?", "Possibly this one?"}));
  EXPECT_EQ(result.questions[0].questionID, "lms-1");
  EXPECT_EQ(result.questions[0].questionType, "lms");
  // With six options the right one and the first three wrong ones stay; WebCT and Ilias are
  // dropped.
  EXPECT_EQ(result.questions[1].options, (std::vector<std::string>{"Moodle", "ATutor", "Claroline", "Blackboard"}));
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0].kind, Kind::Trimmed);
  EXPECT_EQ(result.problems[0].line, 8);
  EXPECT_NE(result.problems[0].reason.find("6 options"), std::string::npos);
  EXPECT_TRUE(result.Usable());
}

TEST(AikenImport, BrokenQuestionsAreLeftOutWithTheirLine) {
  // Each broken question stands between blank lines, so the reader can pick up again at the next
  // one. The last question has Windows line ends and a lower-case answer line, which must neither
  // cost it nor leave a carriage return in its options.
  const ImportResult result = ImportAiken(
      "Two options only?\nA. yes\nB. no\nANSWER: A\n\n"
      "Answer that names nothing?\nA. a\nB. b\nC. c\nD. d\nANSWER: F\n\n"
      "No answer line?\nA. a\nB. b\nC. c\nD. d\n\n"
      "Fine one?\r\nA. w\r\nB. x\r\nC. y\r\nD. z\r\nanswer: c\r\n",
      Named("t"));
  ASSERT_EQ(result.questions.size(), 1u);
  EXPECT_EQ(result.questions[0].options.front(), "y");
  EXPECT_EQ(Whys(result, Kind::Skipped),
            (std::vector<std::string>{"fewer than four options", "answer names no option", "no ANSWER line"}));
  EXPECT_EQ(result.problems[1].line, 11);
  EXPECT_EQ(result.problems[2].line, 13);
}

// --- OpenTriviaQA ----------------------------------------------------------------------------

TEST(OpenTriviaQaImport, QuestionsOverSeveralLinesAndOptionsByLetter) {
  // The line after ^ holds the answer's text, not its letter, so it has to equal one of the
  // options. The first question passes, "Lions are" has only two options, and "Nine" matches none
  // of its four.
  const ImportResult result = ImportOpenTriviaQa(
      "#Q Which of these is true about the sleep of zebras?\n"
      "^ All of these\n"
      "A All of these\n"
      "B They sleep standing up.\n"
      "C They would fall asleep every 5 to 6 hours.\n"
      "D They need more than 12 hours of sleep\n"
      "\n"
      "#Q Lions are\n"
      "the largest cats.\n"
      "^ False\n"
      "A True\n"
      "B False\n"
      "\n"
      "#Q Its answer is missing from the options\n"
      "^ Nine\n"
      "A One\nB Two\nC Three\nD Four\n",
      Named("animals"));
  ASSERT_EQ(result.questions.size(), 1u);
  const KRQuestion& zebra = result.questions[0];
  EXPECT_EQ(zebra.options[0], "All of these");
  EXPECT_EQ(zebra.options[1], "They sleep standing up.");
  EXPECT_EQ(zebra.questionType, "animals");
  EXPECT_EQ(Whys(result, Kind::Skipped),
            (std::vector<std::string>{"fewer than four options", "answer names no option"}));
  // The question runs over two lines, and its line break is written as the four characters \x0A so
  // that the message stays on one line.
  EXPECT_NE(result.problems[0].reason.find("Lions are\\x0Athe largest"), std::string::npos)
      << result.problems[0].reason;
}

// --- GIFT ------------------------------------------------------------------------------------

TEST(GiftImport, DocumentedExamplesKeepMultipleChoiceOnly) {
  // Nine questions follow the comment line: three are multiple choice with one right answer and
  // are kept, the other six are each of a kind that cannot become four options.
  const ImportResult result = ImportGift(
      "// ===Multiple Choice===\n"
      "\n"
      "Who's buried in Grant's tomb?{~Grant ~Jefferson =no one ~Lincoln}\n"
      "\n"
      "Grant is {~buried =entombed ~living ~resting} in Grant's tomb.\n"
      "\n"
      "The American holiday of Thanksgiving is celebrated on the {\n"
      "    ~second\n"
      "    ~third\n"
      "    =fourth\n"
      "    ~first\n"
      "} Thursday of November.\n"
      "\n"
      "Grant is buried in Grant's tomb.{FALSE}\n"
      "\n"
      "Who's buried in Grant's tomb?{=no one =nobody}\n"
      "\n"
      "When was Ulysses S. Grant born?{#1822:1}\n"
      "\n"
      "Match the following countries with their corresponding capitals. {\n"
      "    =Canada -> Ottawa\n"
      "    =Italy  -> Rome\n"
      "}\n"
      "\n"
      "Write a short biography of Dag Hammarskjöld. {}\n"
      "\n"
      "What two people are entombed in Grant's tomb? {~%-100%No one ~%50%Grant ~%50%Grant's wife ~%-100%Grant's "
      "father}\n",
      Named("gift"));
  ASSERT_EQ(result.questions.size(), 3u);
  // The file puts the right answer third. It moves to the front while Grant, Jefferson and Lincoln
  // stay in file order.
  EXPECT_EQ(result.questions[0].options, (std::vector<std::string>{"no one", "Grant", "Jefferson", "Lincoln"}));
  // Text after the closing brace means the answer belongs in the middle of the sentence, so a gap
  // of five underscores takes its place. The first question ends with its braces and gets no gap.
  EXPECT_EQ(result.questions[1].questionText, "Grant is _____ in Grant's tomb.");
  EXPECT_EQ(result.questions[1].options[0], "entombed");
  EXPECT_EQ(result.questions[2].questionText,
            "The American holiday of Thanksgiving is celebrated on the _____ Thursday of November.");
  // The kind is told from what stands in the braces: FALSE, only right answers, a leading #,
  // arrows between pairs, nothing at all, and percentages.
  EXPECT_EQ(Whys(result, Kind::Skipped),
            (std::vector<std::string>{"true/false question", "short answer", "numerical question", "matching question",
                                      "essay question", "weighted answers"}));
}

TEST(GiftImport, TitlesEscapesFeedbackAndCategory) {
  // A backslash makes the next character plain text, so \= after the = mark is an option reading
  // "=". A bare # ends the option and starts its feedback.
  const ImportResult result = ImportGift(
      "$CATEGORY: $course$/Science/Chemistry\n"
      "\n"
      "::Q1:: Which symbol means \\{ equals \\}? {\n"
      "  =\\= #An equals sign \\# is just that\n"
      "  ~\\~ #A tilde\n"
      "  ~\\# \n"
      "  ~\\:\n"
      "}\n"
      "\n"
      "::Q2:: [html]Water is {=H2O ~CO2 ~NaCl ~O3 ####Two hydrogens, one oxygen.}\n",
      Named("gift"));
  ASSERT_EQ(result.questions.size(), 2u) << (result.problems.empty() ? "" : result.problems[0].reason);
  EXPECT_EQ(result.questions[0].questionText, "Which symbol means { equals }?");
  EXPECT_EQ(result.questions[0].options, (std::vector<std::string>{"=", "~", "#", ":"}));
  // Only the right option's feedback becomes the explanation; the note on the tilde does not
  // appear in it.
  EXPECT_EQ(result.questions[0].explanation, "An equals sign # is just that");
  // The category is the last part of the path, and it overrides the default name "gift".
  EXPECT_EQ(result.questions[0].questionType, "Chemistry");
  // The title between double colons and the [html] mark are removed, and no gap is added because
  // nothing follows the braces.
  EXPECT_EQ(result.questions[1].questionText, "Water is");
  // Feedback after four # signs belongs to the whole question and serves as its explanation too.
  EXPECT_EQ(result.questions[1].explanation, "Two hydrogens, one oxygen.");
}

// --- CSV -------------------------------------------------------------------------------------

TEST(CsvImport, QuotingFromTheRfcHeaderInAnyOrderAndByteOrderMark) {
  // Columns are found by header name, whatever their order or letter case. The byte order mark
  // must be taken off first, or the first name would not match "Category".
  const ImportResult result = ImportCsv(
      "\xEF\xBB\xBF"
      "Category,Question,Right,Wrong1,Wrong2,Wrong3,Explanation\r\n"
      "Words,\"Which word has \"\"bb\"\" in it?\",\"b\"\"bb\",aaa,ccc,zzz,\"It is spelt\r\nwith two b's\"\r\n"
      "\r\n"
      "Maths,\"One, two or three?\",two,one,three,four,\r\n",
      Named("csv"));
  ASSERT_EQ(result.questions.size(), 2u) << (result.problems.empty() ? "" : result.problems[0].reason);
  EXPECT_EQ(result.questions[0].questionText, "Which word has \"bb\" in it?");
  EXPECT_EQ(result.questions[0].options, (std::vector<std::string>{"b\"bb", "aaa", "ccc", "zzz"}));
  // Within quotes a line break is part of the field and is kept as written, carriage return
  // included.
  EXPECT_EQ(result.questions[0].explanation, "It is spelt\r\nwith two b's");
  EXPECT_EQ(result.questions[0].questionType, "Words");
  EXPECT_EQ(result.questions[1].questionText, "One, two or three?");
  // Neither the blank line nor the empty explanation in the last row counts as a problem.
  EXPECT_TRUE(result.problems.empty());
}

TEST(CsvImport, RowProblemsSkipTheRowAndFileProblemsStopIt) {
  // The header uses semicolons, so the separator has to be found from the text. It has six
  // columns, which makes the seven fields of "Extra?" too many, while "Too few?" is left with two
  // options once its empty fields are dropped.
  const ImportResult rows = ImportCsv(
      "question;right;wrong1;wrong2;wrong3;wrong4\n"
      "Semicolons?;yes;no;maybe;never;sometimes\n"
      "Too few?;a;b;;\n"
      "Twice?;a;b;a;c\n"
      "Extra?;a;b;c;d;e;f\n"
      "\"Quote\"x;a;b;c;d\n",
      Named("csv"));
  ASSERT_EQ(rows.questions.size(), 1u);
  EXPECT_EQ(rows.questions[0].options, (std::vector<std::string>{"yes", "no", "maybe", "never"}));
  EXPECT_EQ(Whys(rows, Kind::Trimmed), (std::vector<std::string>{"more than four options, trimmed"}));
  EXPECT_EQ(Whys(rows, Kind::Skipped),
            (std::vector<std::string>{"fewer than four options", "option twice", "too many fields", "broken quoting"}));
  // Four rows were skipped and one trimmed, yet the import as a whole has not failed.
  EXPECT_FALSE(rows.Failed());

  struct Case {
    const char* text;
    int line, column;
    const char* reason;
  };
  const Case cases[] = {
      {"question,right,wrong1\nq,a,\"b\nc", 2, 5, "never closed"},
      {"q,a,b,c,d\n", 1, 1, "header row"},
      {"", 0, 0, "no header"},
      {"question,right,wrong1,wrong2,wrong3\nq,\xC3\x28,b,c,d\n", 2, 3, "UTF-8"},
  };
  for (const Case& c : cases) {
    const ImportResult result = ImportCsv(c.text, Named("csv"));
    const ImportProblem* fatal = FirstFatal(result);
    ASSERT_NE(fatal, nullptr) << c.text;
    EXPECT_EQ(fatal->line, c.line) << c.text;
    EXPECT_EQ(fatal->column, c.column) << c.text;
    EXPECT_NE(fatal->reason.find(c.reason), std::string::npos) << fatal->reason;
    EXPECT_FALSE(result.Usable());
  }
}

// --- Open Trivia DB ----------------------------------------------------------------------------

// One result; every text given as the file has it.
std::string OpenTdb(const std::string& type, const std::string& category, const std::string& question,
                    const std::vector<std::string>& options) {
  // Nothing is escaped here, so the arguments must already be valid inside a JSON string. The
  // first option becomes the correct answer, which means the list must not be empty.
  std::string text = "{\"response_code\":0,\"results\":[{\"type\":\"" + type +
                     "\",\"difficulty\":\"easy\",\"category\":\"" + category + "\",\"question\":\"" + question +
                     "\",\"correct_answer\":\"" + options[0] + "\",\"incorrect_answers\":[";
  for (size_t i = 1; i < options.size(); ++i) text += (i > 1 ? ",\"" : "\"") + options[i] + "\"";
  return text + "]}]}";
}

// The service's own example sentence in each of its encodings.
TEST(OpenTdbImport, TheThreeEncodingsAreFoundFromTheText) {
  struct Case {
    std::string type, category, question;
    std::vector<std::string> options;
    TextEncoding encoding;
  };
  // The Base64 case encodes its type and category as well as the question. Its option "eg" comes
  // without the padding that the others carry and must still be read.
  const Case cases[] = {
      {"multiple",
       "Maths",
       "Don&#039;t forget that &pi; = 3.14 &amp; doesn&#039;t equal 3.",
       {"x", "y", "z", "&lt;"},
       TextEncoding::Html},
      {"multiple",
       "Maths",
       "Don%27t%20forget%20that%20%CF%80%20%3D%203.14%20%26%20doesn%27t%20equal%203.",
       {"x", "y", "z", "%3C"},
       TextEncoding::Url3986},
      {"bXVsdGlwbGU=",
       "TWF0aHM=",
       "RG9uJ3QgZm9yZ2V0IHRoYXQgz4AgPSAzLjE0ICYgZG9lc24ndCBlcXVhbCAzLg==",
       {"eA==", "eQ==", "eg", "PA=="},
       TextEncoding::Base64},
  };
  for (const Case& c : cases) {
    const std::string text = OpenTdb(c.type, c.category, c.question, c.options);
    EXPECT_EQ(DetectOpenTdbEncoding(text), c.encoding) << text;
    // No encoding is passed, so the importer has to detect it for itself; the line above only
    // checks the detection alone.
    const ImportResult result = ImportOpenTdb(text, Named("otdb"));
    ASSERT_EQ(result.questions.size(), 1u) << text;
    // All three spellings must give the same UTF-8 text, in which the bytes CF 80 are the letter
    // pi.
    EXPECT_EQ(result.questions[0].questionText, "Don't forget that \xCF\x80 = 3.14 & doesn't equal 3.");
    EXPECT_EQ(result.questions[0].options, (std::vector<std::string>{"x", "y", "z", "<"}));
    EXPECT_EQ(result.questions[0].questionType, "Maths");
  }
  // Told otherwise, the entities stay as written.
  const ImportResult asIs =
      ImportOpenTdb(OpenTdb("multiple", "Art", "A &amp; B", {"a", "b", "c", "d"}), Named("otdb"), TextEncoding::None);
  ASSERT_EQ(asIs.questions.size(), 1u);
  EXPECT_EQ(asIs.questions[0].questionText, "A &amp; B");
}

TEST(OpenTdbImport, TrueFalseIsCountedAndBrokenFilesArePlaced) {
  // The true/false entry is skipped with a reason of its own, and the multiple-choice entry after
  // it is still imported.
  const ImportResult mixed = ImportOpenTdb(
      "{\"response_code\":0,\"results\":["
      "{\"type\":\"boolean\",\"category\":\"Art\",\"question\":\"Is it?\",\"correct_answer\":\"True\","
      "\"incorrect_answers\":[\"False\"]},"
      "{\"type\":\"multiple\",\"category\":\"Art\",\"question\":\"Who painted it?\",\"correct_answer\":\"A\","
      "\"incorrect_answers\":[\"B\",\"C\",\"D\"]}]}",
      Named("otdb"));
  ASSERT_EQ(mixed.questions.size(), 1u);
  EXPECT_EQ(Whys(mixed, Kind::Skipped), (std::vector<std::string>{"true/false question"}));

  struct Case {
    std::string text;
    int line;
    const char* reason;
  };
  const Case cases[] = {
      {"{\"response_code\":1,\"results\":[]}", 0, "response code 1"},
      {"{\"results\":[\n{\"question\": \"a\",}\n]}", 2, ""},
      {"{\"trivia\":[]}", 1, "no \"results\""},
      {std::string(300, '[') + std::string(300, ']'), 1, "deeper"},
      {"{\"results\":[{\"question\":\"\xFF\"}]}", 1, "UTF-8"},
      {"\x7F"
       "ELF\x01\x02",
       1, ""},
  };
  for (const Case& c : cases) {
    const ImportResult result = ImportOpenTdb(c.text, Named("otdb"));
    const ImportProblem* fatal = FirstFatal(result);
    // Cut to 40 characters so that a failure does not print all 600 brackets of the nesting case.
    ASSERT_NE(fatal, nullptr) << c.text.substr(0, 40);
    EXPECT_EQ(fatal->line, c.line) << fatal->reason;
    EXPECT_NE(fatal->reason.find(c.reason), std::string::npos) << fatal->reason;
  }
}

// --- what every format shares ------------------------------------------------------------------

TEST(QuestionImport, FormatsAreFoundFromNameAndText) {
  struct Case {
    const char* file;
    const char* text;
    Format format;
  };
  // The endings .csv and .gift settle the format whatever the text says. A .json file is told
  // apart by its "results" or "trivia" key, and a .txt file or one with no ending by its content.
  // A byte order mark and spaces before the first brace must not hide the JSON.
  const Case cases[] = {
      {"a.csv", "anything", Format::Csv},
      {"a.gift", "anything", Format::Gift},
      {"a.json", "{\"response_code\":0,\"results\":[]}", Format::OpenTdb},
      {"a.json", "{\"trivia\":[]}", Format::Game},
      {"a.txt", "#Q Why?\n^ b\nA a\nB b\n", Format::OpenTriviaQa},
      {"a.txt", "Why?\nA. a\nB. b\nANSWER: B\n", Format::Aiken},
      {"a.txt", "Why? {=a ~b ~c ~d}\n", Format::Gift},
      {"a", "question,right,wrong1\n", Format::Csv},
      {"a", "\xEF\xBB\xBF  {\"results\":[]}", Format::OpenTdb},
  };
  for (const Case& c : cases) EXPECT_EQ(DetectFormat(c.file, c.text), c.format) << c.file << " " << c.text;
}

TEST(QuestionImport, WrittenFileLoadsInTheGameAsItWasImported) {
  // The first row holds a tab, quotes, a backslash, a two-byte letter and a line break, characters
  // that a careless JSON writer would get wrong.
  ImportResult result = ImportCsv(
      "question,right,wrong1,wrong2,wrong3,explanation,category\n"
      "\"Tab\tand \"\"quote\"\" \\ back\",r\xC3\xA9,w1,w2,w3,\"Line\nbreak\",Odd\n"
      "Plain?,a,b,c,d,,\n",
      Named("mixed"));
  ASSERT_EQ(result.questions.size(), 2u);
  const std::string file = WriteQuestionFile(result.questions);
  KRTrivia parsed;
  std::string error;
  std::vector<std::string> warnings;
  // Reads the text back with the game's own reader, so writer and reader are checked against each
  // other and not against a fixed string.
  ASSERT_TRUE(JSONReader::ParseQuestions(file, "out.json", parsed, error, warnings)) << error;
  const std::vector<KRQuestion>& loaded = parsed.trivia;
  ASSERT_EQ(loaded.size(), 2u);
  for (size_t i = 0; i < loaded.size(); ++i) {
    EXPECT_EQ(loaded[i].questionID, result.questions[i].questionID);
    EXPECT_EQ(loaded[i].questionType, result.questions[i].questionType);
    EXPECT_EQ(loaded[i].questionText, result.questions[i].questionText);
    EXPECT_EQ(loaded[i].options, result.questions[i].options);
    EXPECT_EQ(loaded[i].explanation, result.questions[i].explanation);
  }
  // The second question has no explanation, and the writer must leave the key out instead of
  // writing an empty one.
  EXPECT_EQ(file.find("\"explanation\": \"\""), std::string::npos);
}

// Whatever the bytes, every importer answers with problems, never a crash or a hang.
TEST(QuestionImport, HostileInputNeverCrashes) {
  std::string binary;
  // 7919 is odd, so its multiples run through all 256 byte values, zero included, before
  // repeating; 4096 steps give each value 16 times.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
  // These strain the readers in different ways: nesting 100,000 deep, quotes and braces that are
  // never closed, a long run of backslashes, and percent escapes that are cut short or not hex.
  const std::string inputs[] = {
      binary,
      std::string(100000, '{'),
      std::string(100000, '"'),
      "#Q" + std::string(50000, '\n'),
      "::" + std::string(10000, ':'),
      "a{" + std::string(10000, '\\'),
      "question,right,wrong1\n\"" + std::string(10000, ','),
      std::string("{\"results\":[{\"type\":\"multiple\",\"question\":\"%zz\",\"correct_answer\":\"%\"}]}"),
  };
  for (const std::string& input : inputs) {
    // Each text goes to each reader, not just to the one it imitates: 8 inputs times 6 formats
    // make 48 runs.
    for (const Format format :
         {Format::OpenTdb, Format::OpenTriviaQa, Format::Aiken, Format::Gift, Format::Csv, Format::Game}) {
      const ImportResult result = ImportText(input, format, Named("x"));
      // Returning at all is half the test; the other half is that no input yields a result fit for
      // use.
      EXPECT_FALSE(result.Usable()) << FormatName(format);
    }
  }
}

}  // namespace
}  // namespace qd::importer
