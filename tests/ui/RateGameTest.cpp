/*
 * Plays the rate prompt through launches and scene loads to see when it may be offered and what an
 * answer leaves behind. AddPrompt builds the prompt in a new scene and records the addresses
 * opened from then on; the tests then call the prompt directly or press its buttons. Two kinds of
 * memory are told apart: a rating is stored as 0 under SHOWRATEUS and outlives a relaunch, while
 * putting it off lasts for the running launch only.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/widgets/Button.h"
#include "ui/QFSettingsTestWorld.h"
#include "ui/RateGame.h"

namespace qd::test {
namespace {

constexpr const char* storePage = "https://play.google.com/store/apps/details?id=com.quizdelve.game";

// The prompt as the persistent scene holds it: a hidden panel with its two controls.
struct Prompt {
  RateGame* rate = nullptr;
  Object* panel = nullptr;
  Button* rateButton = nullptr;
  Button* laterButton = nullptr;
  std::vector<std::string> heard;  // addresses the URL opener's listeners were told
};

void AddPrompt(SettingsTestWorld& game, Prompt& prompt, const std::string& address = storePage,
               const std::function<void(Prompt&)>& configure = {}) {
  game.BeginScene();
  Object* object = game.Add("RatePrompt");
  prompt.panel = game.Add("Panel", object);
  prompt.panel->SetActive(false);
  prompt.rateButton = game.Add("RateUs", prompt.panel)->AddComponent<Button>();
  prompt.laterButton = game.Add("Later", prompt.panel)->AddComponent<Button>();
  prompt.rate = object->AddComponent<RateGame>();
  prompt.rate->Android_URL = address;
  prompt.rate->ratePanel = prompt.panel;
  prompt.rate->buttonRateUs = prompt.rateButton;
  prompt.rate->buttonLater = prompt.laterButton;
  // Runs before the scene is finished, so the prompt finds switches and button bindings as if the
  // scene had brought them.
  if (configure) configure(prompt);
  game.FinishScene();
  prompt.heard.clear();
  // The listener keeps a reference to the caller's Prompt, so that object must stay in place for
  // as long as this world may open an address.
  game.services().Urls().AddListener([&prompt](const std::string& opened) { prompt.heard.push_back(opened); });
}

TEST(RateGameTest, ShowsAndRatesOnlyWhileStoredAsExactlyOneAndNotRatedThisRun) {
  struct Case {
    const char* label;
    std::optional<int32_t> stored;
    bool dontShowAgain;
    bool offered;
  };
  const std::vector<Case> cases{
      {"first launch", std::nullopt, false, true},  {"stored 1", 1, false, true},
      {"rated in an earlier run", 0, false, false}, {"a value never written", 2, false, false},
      {"a negative value", -1, false, false},       {"switched off by the scene", 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::map<std::string, int32_t> stored;
    // Without a stored value the key is left out altogether, because an absent key and a written
    // one are different cases.
    if (c.stored) stored["SHOWRATEUS"] = *c.stored;
    SettingsTestWorld game(stored);
    Prompt prompt;
    AddPrompt(game, prompt, storePage, [&](Prompt& p) { p.rate->dontShowAgain = c.dontShowAgain; });

    prompt.rate->ShowRateGame();
    EXPECT_EQ(prompt.panel->IsActiveSelf(), c.offered);
    // RateUs is called even when the panel stayed hidden: it has to check for itself that rating
    // is still allowed, not rely on ShowRateGame.
    prompt.rate->RateUs();
    EXPECT_EQ(prompt.heard, c.offered ? std::vector<std::string>{storePage} : std::vector<std::string>{});
    // 99 stands for an absent key. A refused rating must leave the store alone, so a stored 2
    // stays 2, while an accepted one turns an absent key or a 1 into 0.
    EXPECT_EQ(game.prefs().GetInt("SHOWRATEUS", 99), c.offered ? 0 : (c.stored ? *c.stored : 99));
  }
}

TEST(RateGameTest, RatingOpensTheStorePageOnceAndThePromptNeverShowsAgain) {
  SettingsTestWorld game;
  Prompt prompt;
  AddPrompt(game, prompt);
  prompt.rate->ShowRateGame();
  ASSERT_TRUE(prompt.panel->IsActiveSelf());

  // The press runs both of the button's actions, rating and hiding. The direct calls further down
  // show that neither a second rating nor a second showing gets through.
  prompt.rateButton->Press();
  EXPECT_FALSE(prompt.panel->IsActiveSelf());
  EXPECT_EQ(prompt.heard, std::vector<std::string>{storePage});
  EXPECT_EQ(game.prefs().GetInt("SHOWRATEUS", 99), 0);
  EXPECT_TRUE(prompt.rate->dontShowAgain);
  prompt.rate->RateUs();
  prompt.rate->ShowRateGame();
  EXPECT_EQ(prompt.heard.size(), 1u);
  EXPECT_FALSE(prompt.panel->IsActiveSelf());

  // A later launch reads the store afresh: still never again.
  game.Relaunch();
  // The new launch gets its own Prompt, since the first one points at objects of the earlier
  // scene.
  Prompt again;
  AddPrompt(game, again);
  again.rate->ShowRateGame();
  again.rate->RateUs();
  EXPECT_FALSE(again.panel->IsActiveSelf());
  EXPECT_TRUE(again.heard.empty());
  // Asks the opener itself too, as the listener hears only what is opened after AddPrompt.
  EXPECT_TRUE(game.services().Urls().Opened().empty());
}

TEST(RateGameTest, PuttingItOffHidesThePanelUntilALaterLaunch) {
  SettingsTestWorld game;
  Prompt prompt;
  AddPrompt(game, prompt);
  prompt.rate->ShowRateGame();
  prompt.rate->ShowLater();
  EXPECT_TRUE(prompt.panel->IsActiveSelf()) << "ShowLater alone changes nothing visible";

  prompt.laterButton->Press();
  EXPECT_FALSE(prompt.panel->IsActiveSelf());
  // Nothing is written when the player puts it off, which is why the relaunch below may offer the
  // prompt again.
  EXPECT_FALSE(game.prefs().HasKey("SHOWRATEUS"));
  // Retrying a level asks again in the same launch: it stays away, also in a reloaded scene.
  prompt.rate->ShowRateGame();
  EXPECT_FALSE(prompt.panel->IsActiveSelf());
  // A second prompt component in the same launch stays hidden too, so the postponement cannot live
  // in the component alone.
  Prompt reloaded;
  AddPrompt(game, reloaded);
  reloaded.rate->ShowRateGame();
  EXPECT_FALSE(reloaded.panel->IsActiveSelf());

  game.Relaunch();
  Prompt again;
  AddPrompt(game, again);
  again.rate->ShowRateGame();
  EXPECT_TRUE(again.panel->IsActiveSelf());
  EXPECT_TRUE(again.heard.empty());
}

TEST(RateGameTest, ControlsTheSceneBindsKeepOnlyTheSceneBindings) {
  SettingsTestWorld game;
  Prompt prompt;
  AddPrompt(game, prompt, storePage, [](Prompt& p) {
    // With ShowLater already bound, the prompt adds nothing to this button, so a press postpones
    // without hiding. The rate button has no binding and still receives both actions.
    ASSERT_TRUE(p.laterButton->onClick.AddBinding(&p.rate->GetObject(), "RateGame", "ShowLater"));
  });
  prompt.rate->ShowRateGame();
  prompt.laterButton->Press();
  EXPECT_TRUE(prompt.panel->IsActiveSelf()) << "the scene's later control does not hide";
  EXPECT_EQ(prompt.laterButton->onClick.Bindings().size(), 1u);
  EXPECT_EQ(prompt.rateButton->onClick.Bindings().size(), 2u) << "the unbound control gets rate and hide";
}

TEST(RateGameTest, AStoreAddressThatIsNotAWebPageOpensNothing) {
  for (const char* address : {"", "javascript:alert(1)", "file:///etc/passwd"}) {
    SCOPED_TRACE(address);
    SettingsTestWorld game;
    Prompt prompt;
    AddPrompt(game, prompt, address);
    // Capturing starts after the scene is built, so the single warning counted below comes from
    // showing or rating.
    LogCapture log;
    prompt.rate->ShowRateGame();
    prompt.rate->RateUs();
    EXPECT_TRUE(prompt.heard.empty());
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    // The player has answered: the prompt is off as after any rating.
    EXPECT_EQ(game.prefs().GetInt("SHOWRATEUS", 99), 0);
  }
}

}  // namespace
}  // namespace qd::test
