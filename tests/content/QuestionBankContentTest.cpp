// The bundled question bank, read through the game's own loader: enough questions, each one fit
// for the four answer buttons of a phone screen, labelled consistently and asked only once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "combat/JSONReader.h"
#include "combat/KRQuestion.h"

namespace qd {
namespace {

constexpr size_t minQuestions = 200;
constexpr size_t minSubjects = 10;
// A thinner subject reads as a stray label rather than a subject.
constexpr size_t minPerSubject = 5;
// What fits one answer button, and the question panel, at the phone layout's font size.
constexpr size_t maxOptionChars = 28;
constexpr size_t maxTextChars = 110;

// Characters, not bytes: the file is UTF-8 and some names carry accents.
size_t Chars(const std::string& text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Trimmed and lower-cased, so that "Paris" and " paris" count as the same text.
std::string Folded(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r\n");
  std::string folded = text.substr(first, last - first + 1);
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

class QuestionBankContent : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    std::vector<std::string> warnings;
    KRTrivia file;
    ASSERT_TRUE(JSONReader::LoadQuestions(QD_CONTENT_DIR, "questions/questions.json", file, error, warnings)) << error;
    questions = std::move(file.trivia);
    // The loader leaves out, with a warning, any question the buttons cannot show.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
  }

  std::vector<KRQuestion> questions;
};

TEST_F(QuestionBankContent, HoldsEnoughQuestionsOverSeveralSubjects) {
  EXPECT_GE(questions.size(), minQuestions);
  std::map<std::string, size_t> perSubject;
  for (const KRQuestion& question : questions) ++perSubject[question.questionType];
  EXPECT_GE(perSubject.size(), minSubjects);
  for (const auto& [subject, count] : perSubject) {
    EXPECT_FALSE(Folded(subject).empty()) << count << " questions without a subject";
    EXPECT_GE(count, minPerSubject) << "subject '" << subject << "'";
  }
}

TEST_F(QuestionBankContent, EveryQuestionFitsTheScreenWithFourDistinctOptions) {
  for (const KRQuestion& question : questions) {
    SCOPED_TRACE(question.questionID);
    EXPECT_FALSE(Folded(question.questionText).empty());
    EXPECT_LE(Chars(question.questionText), maxTextChars) << question.questionText;
    // Exactly four: a fifth option would never be shown.
    ASSERT_EQ(question.options.size(), KRQuestion::minOptions);
    std::set<std::string> distinct;
    for (const std::string& option : question.options) {
      EXPECT_FALSE(Folded(option).empty());
      EXPECT_EQ(Folded(option).size(), option.size()) << "spaces around '" << option << "'";
      EXPECT_LE(Chars(option), maxOptionChars) << option;
      distinct.insert(Folded(option));
    }
    EXPECT_EQ(distinct.size(), question.options.size()) << "two options read the same";
    // The game takes the first option as the right one; any other "answer" means the author
    // thought it pointed at the right one, which then is not first.
    EXPECT_EQ(question.answer, 0);
  }
}

// Three lower-case letters, a dash and two digits. (Not std::regex: g++ 12 warns inside it at -O1.)
bool LikeGeo01(const std::string& id) {
  auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return id.size() == 6 && lower(id[0]) && lower(id[1]) && lower(id[2]) && id[3] == '-' && digit(id[4]) && digit(id[5]);
}

TEST_F(QuestionBankContent, IdsAreUniqueAndEachPrefixNamesOneSubject) {
  std::set<std::string> ids, texts;
  std::map<std::string, std::string> subjectOfPrefix, prefixOfSubject;
  for (const KRQuestion& question : questions) {
    const std::string& id = question.questionID;
    EXPECT_TRUE(ids.insert(id).second) << "id twice: " << id;
    EXPECT_TRUE(texts.insert(Folded(question.questionText)).second) << "asked twice: " << question.questionText;
    if (!LikeGeo01(id)) {
      ADD_FAILURE() << "id '" << id << "' is not like geo-01";
      continue;
    }
    // A question copied from another subject and not relabelled shows as a prefix with two subjects.
    const std::string prefix = id.substr(0, 3);
    const std::string& subject = subjectOfPrefix.try_emplace(prefix, question.questionType).first->second;
    EXPECT_EQ(subject, question.questionType) << id;
    const std::string& knownPrefix = prefixOfSubject.try_emplace(question.questionType, prefix).first->second;
    EXPECT_EQ(knownPrefix, prefix) << id << " in subject '" << question.questionType << "'";
  }
}

}  // namespace
}  // namespace qd
