#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "combat/JSONReader.h"
#include "combat/QFTriviaCombat.h"
#include "common/Recorder.h"
#include "platform/core/World.h"
#include "platform/data/Json.h"

namespace qd {
namespace {

struct Parsed {
  bool ok = false;
  std::vector<KRQuestion> questions;
  std::string error;
  std::vector<std::string> warnings;
};

// The list starts with one question of its own, so a failed parse can be seen to leave it alone.
Parsed Parse(std::string_view text) {
  Parsed result;
  result.questions.push_back({"keep", "", "kept", {"a", "b", "c", "d"}, 0});
  result.ok = JSONReader::ParseQuestions(text, "q.json", result.questions, result.error, result.warnings);
  return result;
}

std::vector<std::string> Ids(const std::vector<KRQuestion>& questions) {
  std::vector<std::string> ids;
  for (const KRQuestion& question : questions) ids.push_back(question.questionID);
  return ids;
}

// A broken text marks the place of its fault with "@@"; gives the text without the mark and
// "q.json:<line>:<column>: " for that place.
std::pair<std::string, std::string> Marked(const std::string& marked) {
  const size_t at = marked.find("@@");
  std::string text = marked;
  text.erase(at, 2);
  int line = 1, column = 1;
  for (size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {text, "q.json:" + std::to_string(line) + ":" + std::to_string(column) + ": "};
}

const char* const oneQuestion = R"({"trivia": [
  {"questionID": "geo-01", "questionType": "Geography", "questionText": "Capital of Peru?",
   "options": ["Lima", "Cusco", "Quito", "La Paz"], "answer": 2}
]})";

TEST(JSONReaderParse, OneQuestionFillsEveryField) {
  const Parsed parsed = Parse(oneQuestion);
  ASSERT_TRUE(parsed.ok) << parsed.error;
  ASSERT_EQ(parsed.questions.size(), 1u);
  const KRQuestion& question = parsed.questions[0];
  EXPECT_EQ(question.questionID, "geo-01");
  EXPECT_EQ(question.questionType, "Geography");
  EXPECT_EQ(question.questionText, "Capital of Peru?");
  // The file's order stands whatever "answer" holds: the first option is the correct one.
  EXPECT_EQ(question.options, (std::vector<std::string>{"Lima", "Cusco", "Quito", "La Paz"}));
  EXPECT_EQ(question.answer, 2);
  EXPECT_TRUE(parsed.warnings.empty());
}

struct LoadCase {
  const char* name;
  std::string text;
  std::vector<std::string> ids;
  std::vector<std::string> warnings;  // a piece of each warning line, in order
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class JSONReaderLoads : public ::testing::TestWithParam<LoadCase> {};

TEST_P(JSONReaderLoads, KeepsTheQuestionsAGameCanAsk) {
  const LoadCase& c = GetParam();
  const Parsed parsed = Parse(c.text);
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_EQ(Ids(parsed.questions), c.ids);
  ASSERT_EQ(parsed.warnings.size(), c.warnings.size());
  for (size_t i = 0; i < c.warnings.size(); ++i)
    EXPECT_NE(parsed.warnings[i].find(c.warnings[i]), std::string::npos) << parsed.warnings[i];
  for (const KRQuestion& question : parsed.questions) {
    EXPECT_EQ(question.questionText, "Q?") << question.questionID;
    EXPECT_GE(question.options.size(), 4u) << question.questionID;
    EXPECT_EQ(question.options.at(0), "right") << question.questionID;
  }
}

std::string Nested(int lists) {
  return std::string(static_cast<size_t>(lists), '[') + std::string(static_cast<size_t>(lists), ']');
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JSONReaderLoads,
    ::testing::Values(
        LoadCase{"MembersInAnotherOrder",
                 R"({"trivia": [{"answer": 0, "options": [ "right" ,"b",
                     "c"	, "d" ], "questionText": "Q?" , "questionType": "T", "questionID": "x"}]})",
                 {"x"},
                 {}},
        LoadCase{"ExtraMembersAreIgnored",
                 R"({"version": 3, "trivia": [{"questionID": "x", "hint": {"deep": [1, 2.5e3, true, null, "s"]},
                     "questionText": "Q?", "options": ["right", "b", "c", "d"], "answer": 0, "notes": []}], "author": "me"})",
                 {"x"},
                 {}},
        LoadCase{
            "EscapesAreReadInNamesAndTexts",
            R"({"tri\u0076ia": [{"question\u0049D": "x", "questionText": "Q\u003F", "options": ["r\u0069ght", "b", "c", "d"]}]})",
            {"x"},
            {}},
        LoadCase{"FewerThanFourOptionsLeftOutWithAWarning",
                 R"({"trivia": [{"questionID": "a", "questionText": "Q?", "options": ["right", "b", "c", "d"]},
                                {"questionID": "short", "questionText": "Q?", "options": ["right", "b", "c"]},
                                {"questionID": "none", "questionText": "Q?"},
                                {"questionID": "z", "questionText": "Q?", "options": ["right", "b", "c", "d"]}]})",
                 {"a", "z"},
                 {"q.json:2:33: trivia[1]: question 'short' has 3 options, at least 4 are needed; left out",
                  "question 'none' has 0 options"}},
        LoadCase{"NoQuestionTextLeftOut",
                 R"({"trivia": [{"questionID": "mute", "options": ["right", "b", "c", "d"]}]})",
                 {},
                 {"question 'mute' has no questionText", "no questions loaded"}},
        LoadCase{"FiveOptionsAllKept",
                 R"({"trivia": [{"questionID": "x", "questionText": "Q?", "options": ["right", "b", "c", "d", "e"]}]})",
                 {"x"},
                 {}},
        LoadCase{"ByteOrderMarkSkipped",
                 "\xEF\xBB\xBF{\"trivia\": [{\"questionID\": \"x\", \"questionText\": \"Q?\", \"options\": [\"right\", "
                 "\"b\", \"c\", \"d\"]}]}",
                 {"x"},
                 {}},
        LoadCase{"EmptyListLoadsEmpty", R"({"trivia": []})", {}, {"q.json: no questions loaded"}},
        // The root object and 255 lists make the deepest nesting allowed.
        LoadCase{
            "NestingOfTheLimitLoads", "{\"trivia\": [], \"deep\": " + Nested(255) + "}", {}, {"no questions loaded"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FaultCase {
  const char* name;
  std::string marked;  // "@@" marks the place the error line names
  std::string reason;  // the error line after "q.json:<line>:<column>: "
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class JSONReaderRefuses : public ::testing::TestWithParam<FaultCase> {};

TEST_P(JSONReaderRefuses, NamesThePlaceAndKeepsTheList) {
  const FaultCase& c = GetParam();
  const auto [text, place] = Marked(c.marked);
  const Parsed parsed = Parse(text);
  EXPECT_FALSE(parsed.ok);
  EXPECT_EQ(parsed.error, place + c.reason);
  EXPECT_EQ(Ids(parsed.questions), std::vector<std::string>{"keep"});
  EXPECT_TRUE(parsed.warnings.empty());
}

const std::string good = R"({"questionID": "ok", "questionText": "Q?", "options": ["a", "b", "c", "d"]})";

INSTANTIATE_TEST_SUITE_P(
    Malformed, JSONReaderRefuses,
    ::testing::Values(
        FaultCase{"MissingComma", "{\"trivia\": [\n  " + good + ",\n  {\"questionText\": \"Q?\" @@\"options\": []}\n]}",
                  "trivia[1]: broken structure: a missing or extra comma, colon, quote or bracket"},
        FaultCase{"TrailingComma", "{\"trivia\": [" + good + ",@@]}",
                  "trivia[1]: broken structure: a missing or extra comma, colon, quote or bracket"},
        FaultCase{"CutShort", "{\"trivia\": [\n  {\"questionText\": \"Q?\"@@",
                  "the file ends before the object opened at 2:3 is closed"},
        FaultCase{"WrongCloser", "{\"trivia\": [" + good + "@@}}",
                  "trivia[1]: broken structure: a missing or extra comma, colon, quote or bracket"},
        FaultCase{"TextAfterTheDocument", "{\"trivia\": []}\n@@x", "more text after the end of the document"},
        FaultCase{"SecondDocument", "{\"trivia\": []} @@{}", "more text after the end of the document"},
        FaultCase{"UnclosedString", "{\"trivia\": [{\"questionText\": @@\"Q?}]}", "a string that is never closed"},
        FaultCase{"BadUtf8", "{\"trivia\": [{\"questionText\": \"caf@@\xC3\"}]}", "text that is not valid UTF-8"},
        FaultCase{"RawTabInString", "{\"trivia\": [{\"questionText\": \"a@@\tb\"}]}",
                  "a control character inside a string (write it escaped)"},
        FaultCase{"BadEscape", "{\"trivia\": [{\"questionText\": @@\"a\\qb\"}]}",
                  "trivia[0].questionText: a string with a bad escape"},
        FaultCase{"BadNumberInIgnoredMember", "{\"trivia\": [], \"extra\": [1, @@-]}", "extra: not a valid number"},
        FaultCase{"Empty", "  \n@@", "no JSON in the file"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    WrongTypes, JSONReaderRefuses,
    ::testing::Values(
        FaultCase{"RootIsAList", "@@[]", "expected an object with a \"trivia\" list, got a list"},
        FaultCase{"NoTrivia", "@@{\"questions\": []}", "no \"trivia\" list of questions"},
        FaultCase{"TriviaIsAnObject", "{\"trivia\": @@{}}", "trivia: expected a list of questions, got an object"},
        FaultCase{"QuestionIsAString", "{\"trivia\": [" + good + ", @@\"Q?\"]}",
                  "trivia[1]: expected a question object, got \"Q?\""},
        FaultCase{"TextIsANumber", "{\"trivia\": [{\"questionText\": @@7}]}",
                  "trivia[0].questionText: expected a string, got 7"},
        FaultCase{"IdIsNull", "{\"trivia\": [{\"questionID\": @@null}]}",
                  "trivia[0].questionID: expected a string, got null"},
        FaultCase{"TypeIsABool", "{\"trivia\": [{\"questionType\": @@true}]}",
                  "trivia[0].questionType: expected a string, got true"},
        FaultCase{"OptionsIsAString", "{\"trivia\": [{\"options\": @@\"abcd\"}]}",
                  "trivia[0].options: expected a list of strings, got \"abcd\""},
        FaultCase{"OptionIsANumber", "{\"trivia\": [{\"options\": [\"a\", @@2, \"c\", \"d\"]}]}",
                  "trivia[0].options[1]: expected a string, got 2"},
        FaultCase{"AnswerIsAString", "{\"trivia\": [{\"answer\": @@\"0\"}]}",
                  "trivia[0].answer: expected a 32-bit integer, got \"0\""},
        FaultCase{"AnswerIsAFraction", "{\"trivia\": [{\"answer\": @@2.5}]}",
                  "trivia[0].answer: expected a 32-bit integer, got 2.5"},
        FaultCase{"AnswerOutOfRange", "{\"trivia\": [{\"answer\": @@2147483648}]}",
                  "trivia[0].answer: expected a 32-bit integer, got 2147483648"},
        FaultCase{"AnswerIsNotANumber", "{\"trivia\": [{\"answer\": @@-x}]}", "trivia[0].answer: not a valid number"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(TooDeep, JSONReaderRefuses,
                         ::testing::Values(FaultCase{"InAnIgnoredMember",
                                                     "{\"trivia\": [], \"deep\": " + std::string(255, '[') + "@@[" +
                                                         std::string(256, ']') + "}",
                                                     "deep: nested deeper than 256 levels"},
                                           FaultCase{"InsideAQuestion",
                                                     "{\"trivia\": [{\"deep\": " + std::string(253, '[') + "@@[" +
                                                         std::string(254, ']') + "}]}",
                                                     "trivia[0].deep: nested deeper than 256 levels"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JSONReaderParse, RefusesAFileOverTheSizeLimit) {
  const std::string huge(JsonLimits::maxBytes + 1, ' ');
  const Parsed parsed = Parse(huge);
  EXPECT_FALSE(parsed.ok);
  EXPECT_EQ(parsed.error, "q.json: larger than 64 MiB");
  EXPECT_EQ(Ids(parsed.questions), std::vector<std::string>{"keep"});
}

TEST(JSONReaderParse, BundledQuestionFileLoadsWhole) {
  std::vector<KRQuestion> questions;
  std::string error;
  std::vector<std::string> warnings;
  ASSERT_TRUE(JSONReader::LoadQuestions(QD_CONTENT_DIR, "questions/questions.json", questions, error, warnings))
      << error;
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_GE(questions.size(), 60u);
  std::set<std::string> ids, subjects;
  for (const KRQuestion& question : questions) {
    EXPECT_TRUE(ids.insert(question.questionID).second) << "twice: " << question.questionID;
    subjects.insert(question.questionType);
    EXPECT_FALSE(question.questionText.empty()) << question.questionID;
    ASSERT_EQ(question.options.size(), 4u) << question.questionID;
    EXPECT_EQ(std::set<std::string>(question.options.begin(), question.options.end()).size(), 4u)
        << "repeated option in " << question.questionID;
  }
  EXPECT_GE(subjects.size(), 5u);
}

// The loader on a scene object, as the persistent scene holds it.
class JSONReaderComponent : public ::testing::Test {
 protected:
  void SetUp() override { JSONReader::SetContentRoot(QD_TEST_FIXTURES); }
  void TearDown() override { JSONReader::SetContentRoot({}); }

  // Builds an object with a combat whose list holds one question, and a loader reading `file`
  // into it (or into nothing).
  QFTriviaCombat* Build(const std::string& file, bool linked = true) {
    world.BeginBuild();
    Object* object = world.CreateObject("TriviaCombat");
    auto* combat = object->AddComponent<QFTriviaCombat>();
    combat->questions.push_back({"keep", "", "kept", {"a", "b", "c", "d"}, 0});
    auto* reader = object->AddComponent<JSONReader>();
    if (linked) reader->triviaCombat = combat;
    reader->jsonFile = file;
    world.FinishBuild({object});
    return combat;
  }

  World world;
  test::LogCapture log;
};

TEST_F(JSONReaderComponent, FillsTheCombatListAtCreation) {
  JSONReader::SetContentRoot(QD_CONTENT_DIR);
  const QFTriviaCombat* combat = Build("questions/questions.json");
  EXPECT_GE(combat->questions.size(), 60u);
  EXPECT_NE(combat->questions.front().questionID, "keep");
  EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Warning), 0u);
}

TEST_F(JSONReaderComponent, WithoutACombatReadsAndFillsNothing) {
  const QFTriviaCombat* combat = Build("questions/short.json", false);
  EXPECT_EQ(Ids(combat->questions), std::vector<std::string>{"keep"});
  EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(JSONReaderComponent, ShortQuestionWarnsAndTheRestLoad) {
  const QFTriviaCombat* combat = Build("questions/short.json");
  EXPECT_EQ(Ids(combat->questions), (std::vector<std::string>{"sci-01", "sci-03"}));
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].type, LogType::Warning);
  EXPECT_EQ(log.entries[0].message,
            "questions/short.json:10:5: trivia[1]: question 'sci-02' has 3 options, at least 4 are needed; left out");
}

TEST_F(JSONReaderComponent, BadFileKeepsTheListWithOneErrorLine) {
  struct Case {
    std::string file;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"questions/broken.json",
       "questions/broken.json:10:7: trivia[1]: broken structure: a missing or extra comma, colon, quote or bracket"},
      {"questions/missing.json", "questions/missing.json: cannot read"},
      {"../fixtures/questions/broken.json",
       "JSONReader: jsonFile \"../fixtures/questions/broken.json\" is outside the content folder (give a relative path "
       "without \"..\")"},
      {"/etc/hostname",
       "JSONReader: jsonFile \"/etc/hostname\" is outside the content folder (give a relative path without \"..\")"},
  };
  for (const Case& c : cases) {
    log.entries.clear();
    const QFTriviaCombat* combat = Build(c.file);
    EXPECT_EQ(Ids(combat->questions), std::vector<std::string>{"keep"}) << c.file;
    ASSERT_EQ(log.entries.size(), 1u) << c.file;
    EXPECT_EQ(log.entries[0].type, LogType::Error) << c.file;
    EXPECT_EQ(log.entries[0].message, c.error);
    // The reader keeps the line, for whoever has to say why the combat has nothing to ask.
    const auto* reader = combat->GetObject().GetComponent<JSONReader>();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->LoadError(), c.error);
  }
}

}  // namespace
}  // namespace qd
