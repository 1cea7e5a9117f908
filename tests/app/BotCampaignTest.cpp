// The built-in player plays the bundled campaign from a fresh data folder, as a new player would:
// the first-play tutorial, every level in order to its exit gate, retries after a game over and
// the rate prompt on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"

namespace qd {
namespace {

using namespace qd::test;

using BotCampaignTest = HeadlessRun;

TEST_F(BotCampaignTest, MixedAnswersFinishEveryLevelOfTheCampaign) {
  const RunResult result = RunGame({"--bot", "--bot-answers", "mixed", "--seconds", "900"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");

  // "Level Complete" is sent by the summary's continue, so the run got past each level's summary.
  std::vector<std::string> completed;
  for (const nlohmann::json& event : JournalLines("event", "Level Complete"))
    completed.push_back(event["params"]["Level"].get<std::string>());
  const std::vector<std::string> campaign = {"0", "1", "2", "3", "4", "5"};
  ASSERT_GE(completed.size(), campaign.size()) << ::testing::PrintToString(completed);
  // The first pass plays the levels in order; after the last one the game starts over further on.
  EXPECT_EQ(std::vector<std::string>(completed.begin(), completed.begin() + campaign.size()), campaign);

  // Each level was played, not skipped: its gate opens only when its monsters fall.
  std::vector<std::string> killLevels;
  for (const nlohmann::json& event : JournalLines("event", "MonsterKilled"))
    killLevels.push_back(event["params"]["Level"].get<std::string>());
  for (const std::string& level : campaign)
    EXPECT_NE(std::find(killLevels.begin(), killLevels.end(), level), killLevels.end()) << level;
}

}  // namespace
}  // namespace qd
