/*
 * Loads question files through JSONReader in two ways. The parse tests call its static functions
 * and look at the list, the error and the warnings they hand back; the component tests build a
 * scene object whose reader fills the question list of a QFTriviaCombat at creation, and read the
 * results from the combat and the log. A seeded question named keep shows whether a load replaced
 * the list or left it alone.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "combat/JSONReader.h"
#include "combat/QFTriviaCombat.h"
#include "common/Recorder.h"
#include "platform/core/World.h"
#include "platform/data/Json.h"
#include "platform/services/Services.h"

namespace qd {
namespace {

// Keeps the order of the list, so a comparison with the result checks the order as well as the
// contents.
std::vector<std::string> Ids(const std::vector<KRQuestion>& questions) {
  std::vector<std::string> ids;
  for (const KRQuestion& question : questions) ids.push_back(question.questionID);
  return ids;
}

TEST(JSONReaderParse, RefusesAFileOverTheSizeLimit) {
  // One byte over JsonLimits::maxBytes, the shortest text that has to be refused for its size.
  const std::string huge(JsonLimits::maxBytes + 1, ' ');
  KRTrivia file;
  file.trivia.push_back({"keep", "", "kept", {"a", "b", "c", "d"}, 0});
  std::string error;
  std::vector<std::string> warnings;
  EXPECT_FALSE(JSONReader::ParseQuestions(huge, "q.json", file, error, warnings));
  EXPECT_EQ(error, "q.json: larger than 64 MiB");
  EXPECT_EQ(Ids(file.trivia), std::vector<std::string>{"keep"});
}

TEST(JSONReaderParse, BundledQuestionFileLoadsWhole) {
  KRTrivia file;
  std::string error;
  std::vector<std::string> warnings;
  ASSERT_TRUE(JSONReader::LoadQuestions(QD_CONTENT_DIR, "questions/questions.json", file, error, warnings)) << error;
  const std::vector<KRQuestion>& questions = file.trivia;
  // The message is evaluated when the check fails, and then the list has a first warning to print.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_GE(questions.size(), 60u);
  std::set<std::string> ids, subjects;
  for (const KRQuestion& question : questions) {
    EXPECT_TRUE(ids.insert(question.questionID).second) << "twice: " << question.questionID;
    subjects.insert(question.questionType);
    EXPECT_FALSE(question.questionText.empty()) << question.questionID;
    // The loader's own rule is at least 4 options; the bundled file is held to exactly 4.
    ASSERT_EQ(question.options.size(), 4u) << question.questionID;
    // A set drops repeats, so two equal options would leave fewer than 4.
    EXPECT_EQ(std::set<std::string>(question.options.begin(), question.options.end()).size(), 4u)
        << "repeated option in " << question.questionID;
  }
  EXPECT_GE(subjects.size(), 5u);
}

// The loader on a scene object, as the persistent scene holds it.
class JSONReaderComponent : public ::testing::Test {
 protected:
  void SetUp() override { services.contentDir = QD_TEST_FIXTURES; }

  // Builds an object with a combat whose list holds one question, and a loader reading `file`
  // into it (or into nothing).
  QFTriviaCombat* Build(const std::string& file, bool linked = true) {
    // The link and the file name are set between BeginBuild and FinishBuild, so that the reader
    // has both when it loads.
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
  // Built from world, so world has to stay declared before it.
  Services services{world};
  test::LogCapture log;
};

TEST_F(JSONReaderComponent, FillsTheCombatListAtCreation) {
  services.contentDir = QD_CONTENT_DIR;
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
  // The seeded question is gone and the entry at index 1 is skipped, while its neighbours keep
  // their order: one short question does not fail the load.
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
  // The third path leads through "..", and the expected error is about the path, not the contents:
  // the location is judged before the file's structure.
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
    // All cases share one log, and exactly one line is expected from each.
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
