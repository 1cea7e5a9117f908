/*
 * Checks that question packs in the data folder load beside the bundled bank, and that stored
 * switches decide which questions reach the fight. A test writes its pack files and switches first
 * and then calls Load, which builds an object with a combat and a JSONReader. The chosen questions
 * are read back from the combat, and are already there when Load returns. Later changes to the
 * switches take effect through ApplySelection.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "combat/JSONReader.h"
#include "combat/QFTriviaCombat.h"
#include "combat/QuestionBank.h"
#include "common/Recorder.h"
#include "common/TempFolder.h"
#include "platform/core/World.h"
#include "platform/data/PrefsStore.h"
#include "platform/services/Services.h"

namespace qd {
namespace {

// Creates the folder first, since ofstream does not. Binary mode keeps line ends as written, so
// the places named in warnings stay the same on every platform.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string Question(const std::string& id, const std::string& category) {
  // The values are pasted in without escaping, so an id or category must not hold quotes or
  // backslashes.
  return "{\"questionID\": \"" + id + "\", \"questionType\": \"" + category + "\", \"questionText\": \"" + id +
         "?\", \"options\": [\"a\", \"b\", \"c\", \"d\"], \"answer\": 0}";
}

std::vector<std::string> Ids(const std::vector<KRQuestion>& questions) {
  std::vector<std::string> ids;
  // The source file in front shows which bank or pack each question came from.
  for (const KRQuestion& question : questions) ids.push_back(question.sourceFile + "/" + question.questionID);
  return ids;
}

// A data folder with packs beside the fixtures' bundled bank, the loader in a world that knows it.
class QuestionPacks : public ::testing::Test {
 protected:
  void SetUp() override {
    services.contentDir = QD_TEST_FIXTURES;
    packs = QuestionBank::PackFolder(data.path);
  }

  JSONReader* Load() {
    services.dataDir = data.path;
    services.prefs = &prefs;
    // The reader's fields are set before FinishBuild, so it starts with them in place.
    world.BeginBuild();
    Object* object = world.CreateObject("TriviaCombat");
    auto* combat = object->AddComponent<QFTriviaCombat>();
    auto* reader = object->AddComponent<JSONReader>();
    reader->triviaCombat = combat;
    reader->jsonFile = "questions/short.json";
    world.FinishBuild({object});
    return reader;
  }

  const std::vector<KRQuestion>& Asked(const JSONReader& reader) const { return reader.triviaCombat.Get()->questions; }

  test::TempFolder data;
  std::filesystem::path packs;
  World world;
  Services services{world};
  PrefsStore prefs{data.path / "prefs.json"};
  test::LogCapture log;
};

TEST_F(QuestionPacks, EveryPackLoadsBesideTheBankAndABrokenOneIsSkippedWithOneWarning) {
  // Written before a-maths.json but expected after it: packs follow the bank in order of file
  // name, not of creation.
  Write(packs / "b-history.json", "{\"trivia\": [" + Question("h1", "History") + "]}");
  Write(packs / "a-maths.json", "{\"trivia\": [" + Question("m1", "Maths") + ", " + Question("m2", "Maths") + "]}");
  Write(packs / "c-broken.json", "{\"trivia\": [\n  " + Question("x", "X") + ",\n  ]}");
  Write(packs / "notes.txt", "not a pack");
  const JSONReader* reader = Load();
  EXPECT_EQ(Ids(Asked(*reader)), (std::vector<std::string>{"questions/short.json/sci-01", "questions/short.json/sci-03",
                                                           "a-maths.json/m1", "a-maths.json/m2", "b-history.json/h1"}));
  std::vector<std::string> warnings;
  for (const auto& entry : log.entries)
    if (entry.message.find("c-broken.json") != std::string::npos) warnings.push_back(entry.message);
  ASSERT_EQ(warnings.size(), 1u);
  // The list's closing bracket follows two spaces on the third line, where the comma before it
  // promised another question, hence 3:3.
  EXPECT_EQ(warnings[0].rfind("Question pack skipped: " + (packs / "c-broken.json").string() + ":3:3: ", 0), 0u)
      << warnings[0];
  EXPECT_EQ(log.Count(LogType::Error), 0u);
  // The bank, a-maths and b-history; neither the broken pack nor the text file is listed.
  EXPECT_EQ(reader->Bank().Packs().size(), 3u);
}

TEST_F(QuestionPacks, SwitchesLeaveOutPacksAndCategoriesButNeverEverything) {
  Write(packs / "maths.json", "{\"trivia\": [" + Question("m1", "Maths") + ", " + Question("g1", "Geo") + "]}");
  // With the bank and Geo both off, m1 is the one question left.
  prefs.SetInt(QuestionBank::PackKey("questions/short.json"), 0);
  prefs.SetInt(QuestionBank::CategoryKey("Geo"), 0);
  JSONReader* reader = Load();
  EXPECT_EQ(Ids(Asked(*reader)), (std::vector<std::string>{"maths.json/m1"}));
  const QuestionBank& bank = reader->Bank();
  EXPECT_FALSE(bank.CanSwitchOff(&prefs, "Maths"));  // the last category on with questions switched on
  // Geo is already off, so switching it off takes no further questions away.
  EXPECT_TRUE(bank.CanSwitchOff(&prefs, "Geo"));

  prefs.SetInt(QuestionBank::CategoryKey("Geo"), 1);
  reader->ApplySelection();
  EXPECT_EQ(Asked(*reader).size(), 2u);
  EXPECT_EQ(reader->triviaCombat.Get()->questionIndex, 0);

  // Whatever is stored, a fight has questions.
  prefs.SetInt(QuestionBank::PackKey("maths.json"), 0);
  // With both files off the selection falls back to everything: two questions from the bank and
  // two from the pack make 4.
  reader->ApplySelection();
  EXPECT_EQ(Asked(*reader).size(), 4u);
}

}  // namespace
}  // namespace qd
