// The question file parser: what it keeps, and where and why it refuses a broken file.
#include <gtest/gtest.h>
#include <simdjson.h>

#include <set>
#include <string>
#include <vector>

#include "combat/QuestionFile.h"

namespace qd {
namespace {

// Holds all that one parse gives back, so a test can check the list, the error and the warnings
// together, after a refusal too.
struct Parsed {
  bool ok = false;
  std::vector<KRQuestion> questions;
  std::string error;
  std::vector<std::string> warnings;
};

// The list starts with one question of its own, so a failed parse can be seen to leave it alone.
Parsed Parse(std::string_view text) {
  Parsed result;
  KRTrivia file;
  file.trivia.push_back({"keep", "", "kept", {"a", "b", "c", "d"}, 0});
  // simdjson reads a little past the end of its input, so the parser is given a padded copy and
  // not the view itself.
  const simdjson::padded_string padded(text);
  result.ok = ParseQuestionFile(padded, "q.json", file, result.error, result.warnings);
  result.questions = std::move(file.trivia);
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

TEST(QuestionFileParse, OneQuestionFillsEveryField) {
  const Parsed parsed = Parse(oneQuestion);
  ASSERT_TRUE(parsed.ok) << parsed.error;
  // One and not two: a successful parse replaces the list, so the question Parse put there is
  // gone.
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

// A text the parser must accept, with the ids it must keep in file order. The shared test also
// expects every kept question to have the text "Q?" and "right" as its first option, so new cases
// have to use these.
struct LoadCase {
  const char* name;
  std::string text;
  std::vector<std::string> ids;
  std::vector<std::string> warnings;  // a piece of each warning line, in order
};

// GoogleTest finds this overload by the argument's type and prints the case name in messages in
// place of the struct's bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class QuestionFileKeeps : public ::testing::TestWithParam<LoadCase> {};

TEST_P(QuestionFileKeeps, KeepsTheQuestionsAGameCanAsk) {
  const LoadCase& c = GetParam();
  const Parsed parsed = Parse(c.text);
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_EQ(Ids(parsed.questions), c.ids);
  // The counts are compared first because the loop indexes both lists. This also makes an
  // unexpected extra warning fail the case.
  ASSERT_EQ(parsed.warnings.size(), c.warnings.size());
  for (size_t i = 0; i < c.warnings.size(); ++i)
    EXPECT_NE(parsed.warnings[i].find(c.warnings[i]), std::string::npos) << parsed.warnings[i];
  for (const KRQuestion& question : parsed.questions) {
    EXPECT_EQ(question.questionText, "Q?") << question.questionID;
    EXPECT_GE(question.options.size(), 4u) << question.questionID;
    // Shows that the parser keeps the order of the options, on which the choice of the correct
    // answer rests.
    EXPECT_EQ(question.options.at(0), "right") << question.questionID;
  }
}

// Nested(2) gives "[[]]": the innermost list is empty, so the text is valid JSON at any depth.
std::string Nested(int lists) {
  return std::string(static_cast<size_t>(lists), '[') + std::string(static_cast<size_t>(lists), ']');
}

// Leaving questions out is no failure: the parse succeeds even when none remain, and then adds a
// warning that none were loaded. Line breaks and indentation inside the raw strings are part of
// the JSON. In the case with too few options, 32 spaces put the short question at column 33, so
// indenting that text anew would change the expected 2:33. The case names become part of the test
// names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuestionFileKeeps,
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

// A text the parser must refuse as a whole, with a single error line. The mark is taken out before
// parsing and serves only to work out the expected place.
struct FaultCase {
  const char* name;
  std::string marked;  // "@@" marks the place the error line names
  std::string reason;  // the error line after "q.json:<line>:<column>: "
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class QuestionFileRefuses : public ::testing::TestWithParam<FaultCase> {};

TEST_P(QuestionFileRefuses, NamesThePlaceAndKeepsTheList) {
  const FaultCase& c = GetParam();
  const auto [text, place] = Marked(c.marked);
  const Parsed parsed = Parse(text);
  EXPECT_FALSE(parsed.ok);
  // The whole line must be equal, whereas the warnings above are matched by a piece.
  EXPECT_EQ(parsed.error, place + c.reason);
  // The list is left as it was even when good questions come before the fault, as in the
  // TrailingComma case.
  EXPECT_EQ(Ids(parsed.questions), std::vector<std::string>{"keep"});
  EXPECT_TRUE(parsed.warnings.empty());
}

// A well-formed question to put before a fault. It moves the fault to trivia[1] and shows that
// earlier questions are not kept from a refused file.
const std::string good = R"({"questionID": "ok", "questionText": "Q?", "options": ["a", "b", "c", "d"]})";

// A structural fault is placed at the first token that cannot stand there: after a trailing comma
// that is the closing bracket, not the comma. An unclosed string or a bad escape is placed at the
// opening quote, but an invalid byte or a raw tab at the byte itself. CutShort names two places,
// the end of the text and 2:3, where the object still open began. A bad number refuses the file
// even inside a member that is otherwise ignored.
INSTANTIATE_TEST_SUITE_P(
    Malformed, QuestionFileRefuses,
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

// The reason starts with the path to the value, such as trivia[0].options[1], with indexes from 0.
// It quotes a simple value as written but names a list or an object by its kind. A missing
// "trivia" has no place of its own, so the root object is marked. 2147483648 is one more than a
// 32-bit integer can hold. The text -x starts like a number, so it is refused as a bad number and
// not as a wrong type.
INSTANTIATE_TEST_SUITE_P(
    WrongTypes, QuestionFileRefuses,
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

// The marked bracket opens level 257 in both cases. In the first, the root object and 255 lists
// make 256. In the second, the root, the trivia list and the question object make 3, and 253 lists
// bring that to 256. The closing brackets match the opening ones, so depth is the only fault.
// NestingOfTheLimitLoads covers the other side, with exactly 256 levels.
INSTANTIATE_TEST_SUITE_P(TooDeep, QuestionFileRefuses,
                         ::testing::Values(FaultCase{"InAnIgnoredMember",
                                                     "{\"trivia\": [], \"deep\": " + std::string(255, '[') + "@@[" +
                                                         std::string(256, ']') + "}",
                                                     "deep: nested deeper than 256 levels"},
                                           FaultCase{"InsideAQuestion",
                                                     "{\"trivia\": [{\"deep\": " + std::string(253, '[') + "@@[" +
                                                         std::string(254, ']') + "}]}",
                                                     "trivia[0].deep: nested deeper than 256 levels"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qd
