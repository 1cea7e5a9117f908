/*
 * Checks the manager of the game's interface: its shared reference, button colours and tints,
 * animations, hints and the settings popup that holds the hero in place. The fixture loads a small
 * scene from the test fixtures and looks up the objects the tests need. Each test calls the
 * manager directly and reads the result from the widgets, animators or hero components.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/Recorder.h"
#include "flow/RegisterGameTypes.h"
#include "hero/KRJoystick.h"
#include "hero/KRPlayer.h"
#include "platform/EngineTypes.h"
#include "platform/anim/Animator.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/SceneLoader.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Sprite.h"
#include "ui/QFUIManager.h"

namespace qd::test {
namespace {

using ButtonColor = QFUIManager::ButtonColor;

// The interface of the persistent scene in miniature, from tests/fixtures/ui: the manager with
// its screens, hints and settings popup, an answer button, and the hero with its joystick.
class UIManagerTest : public ::testing::Test {
 protected:
  UIManagerTest() {
    // The fixture is built anew for each test, but the static makes the registration run just once
    // per process.
    static const bool registered = [] {
      RegisterGameTypes();
      return true;
    }();
    (void)registered;
    RegisterEngineAssetLoaders(loader.Assets());
    // The reference is static and outlives a test, so it is emptied before the scene loads and
    // this world's manager can take it.
    QFUIManager::Instance = Ref<QFUIManager>();
    world.SetSceneBuilder(loader.Builder());
    world.LoadSceneAdditive("UIManager");
    // The lookups below need the scene's objects, so they follow this call.
    world.ProcessSceneLoads();
    ui = world.FindObjectOfType<QFUIManager>();
    answer = world.FindObject("Answer")->GetComponent<Button>();
    hero = world.FindObjectOfType<KRPlayer>();
    joystick = world.FindObjectOfType<KRJoystick>();
    agent = hero->GetComponent<NavMeshAgent>();
    popup = world.FindObject("Interface")->FindChild("SettingsPopup");
    backdrop = world.FindObject("Interface")->FindChild("SettingsBackdrop");
  }

  // Loads through the same asset library the scene uses, so the result can be compared by pointer
  // with the sprite on the button.
  Sprite* SpriteOf(const std::string& colour) {
    std::string error;
    return loader.Assets().Load<Sprite>("sprites/" + colour + ".png", error);
  }
  Sprite* Face() const { return answer->GetComponent<Image>()->sprite.Get(); }
  // Gives an empty string when nothing was played, since back() on an empty history is undefined.
  static std::string LastPlayed(const Animator& animator) {
    return animator.history.empty() ? "" : animator.history.back().what;
  }
  Object* Child(const char* name) const { return world.FindObject("Interface")->FindChild(name); }

  // Declared before the world and so destroyed after it, because the world keeps the loader's
  // scene builder and shows sprites from its assets.
  SceneLoader loader{std::string(QD_TEST_FIXTURES) + "/ui"};
  World world;
  QFUIManager* ui = nullptr;
  Button* answer = nullptr;
  KRPlayer* hero = nullptr;
  KRJoystick* joystick = nullptr;
  NavMeshAgent* agent = nullptr;
  Object* popup = nullptr;
  Object* backdrop = nullptr;
};

TEST_F(UIManagerTest, TheFirstLiveManagerKeepsTheReference) {
  struct Case {
    const char* label;
    bool destroyFirst;
    bool secondTakesIt;
  };
  const std::vector<Case> cases{
      {"a second manager leaves the first one in place", false, false},
      {"a destroyed first manager counts as none", true, true},
  };
  // Both cases use the same world, so the one that destroys the first manager has to come last.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QFUIManager::Instance = ui;
    // From here on `ui` must not be dereferenced; in this case the expectation below picks
    // `second` instead.
    if (c.destroyFirst) world.Destroy(&ui->GetObject());
    Step(world);
    QFUIManager* second = world.CreateObject("SecondInterface")->AddComponent<QFUIManager>();
    Step(world);
    EXPECT_EQ(QFUIManager::Instance.Get(), c.secondTakesIt ? second : ui);
    EXPECT_EQ(world.FindObject("SecondInterface"), &second->GetObject());  // left alive either way
    // Removed again so that the next case finds only its own "SecondInterface".
    world.Destroy(&second->GetObject());
  }
}

TEST_F(UIManagerTest, EachColourShowsItsOwnSprite) {
  // The enumeration's order is not the order of the sprite fields.
  const std::vector<std::pair<ButtonColor, std::string>> cases{{ButtonColor::Blue, "blue"},
                                                               {ButtonColor::Red, "red"},
                                                               {ButtonColor::Green, "green"},
                                                               {ButtonColor::Yellow, "yellow"}};
  for (const auto& [colour, sprite] : cases) {
    ui->ChangeButtonColor(answer, colour);
    EXPECT_EQ(Face(), SpriteOf(sprite)) << sprite;
  }
}

TEST_F(UIManagerTest, AColourOutsideTheEnumerationEndsTheOperationAndIsReported) {
  for (const int32_t value : {4, -1, 1000}) {
    SCOPED_TRACE(value);
    // Puts a known face on the button, so the check for blue afterwards shows that the rejected
    // value changed nothing.
    ui->ChangeButtonColor(answer, ButtonColor::Blue);
    bool finished = false;
    // The call is made inside a click listener to show what a real press does: the exception ends
    // the listener before `finished` is set, Press still returns, and the error ends up in the
    // log.
    const int listener = answer->onClick.AddListener([&](const OpArg&) {
      ui->ChangeButtonColor(answer, static_cast<ButtonColor>(value));
      finished = true;
    });
    // Created just before the press, so the single expected entry comes from the press and not
    // from the set-up.
    LogCapture log;
    answer->Press();
    // The listener holds a reference to `finished`, which ends with this pass of the loop, and it
    // would otherwise run again on the next press.
    answer->onClick.RemoveListener(listener);

    EXPECT_FALSE(finished);
    EXPECT_EQ(Face(), SpriteOf("blue"));
    ASSERT_EQ(log.Count(LogType::Exception), 1u);
    EXPECT_NE(log.entries[0].message.find("color"), std::string::npos) << log.entries[0].message;
    EXPECT_NE(log.entries[0].message.find(std::to_string(value)), std::string::npos) << log.entries[0].message;
  }
}

TEST_F(UIManagerTest, EnablingAndDisablingSetTheTintSet) {
  // These values differ from the default set, so the cases can tell a replaced set from a kept
  // one. Disabling without the disabled colour keeps all of them except disabledColor, which
  // becomes white.
  ColorBlock own;
  own.normalColor = {0.2f, 0.4f, 0.6f, 1};
  own.pressedColor = {0.3f, 0.3f, 0.3f, 1};
  own.disabledColor = {0.1f, 0.1f, 0.1f, 0.5f};
  own.fadeDuration = 0.25f;
  ColorBlock ownWithWhiteDisabled = own;
  ownWithWhiteDisabled.disabledColor = Color::White();

  struct Case {
    const char* label;
    std::function<void(QFUIManager&, Button*)> call;
    bool interactable;
    ColorBlock colors;
    Color shown;
  };
  const std::vector<Case> cases{
      {"enabling takes the default set", [](QFUIManager& m, Button* b) { m.EnableButton(b); }, true,
       ColorBlock::Default(), ColorBlock::Default().normalColor},
      {"disabling with the disabled colour dims by the default set",
       [](QFUIManager& m, Button* b) { m.DisableButton(b, true); }, false, ColorBlock::Default(),
       ColorBlock::Default().disabledColor},
      {"disabling without it keeps the face at full colour",
       [](QFUIManager& m, Button* b) { m.DisableButton(b, false); }, false, ownWithWhiteDisabled, Color::White()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case changes the button, so its state and colours are put back before the next call.
    answer->interactable = true;
    answer->colors = own;
    ui->ChangeButtonColor(answer, ButtonColor::Green);
    c.call(*ui, answer);
    EXPECT_EQ(answer->interactable, c.interactable);
    EXPECT_EQ(answer->colors, c.colors);
    // Shows the target colour at once; otherwise the 0.25 s fade of the button's own set would
    // have to be stepped through.
    answer->ApplyTintNow();
    EXPECT_EQ(answer->targetGraphic->GetTint(), c.shown);
    EXPECT_EQ(Face(), SpriteOf("green"));
  }
}

TEST_F(UIManagerTest, PresentationOperationsPlayTheirStates) {
  Animator* question = Child("QuestionArea")->GetComponent<Animator>();
  Animator* damage = Child("DamageFlash")->GetComponent<Animator>();
  Animator* button = answer->GetComponent<Animator>();
  struct Case {
    std::function<void()> call;
    Animator* animator;
    const char* played;
  };
  const std::vector<Case> cases{
      {[&] { ui->QuestionPop(); }, question, "Play:QuestionsAreaPop"},
      {[&] { ui->AnimateCorrectAnswer(answer); }, button, "Play:ButtonAnswerCorrect"},
      {[&] { ui->AnimateWrongAnswer(answer); }, button, "Play:ButtonAnswerWrong"},
      {[&] { ui->ShowDamage(); }, damage, "Play:DamageIndicatorShow"},
  };
  // The right and wrong answer cases share one animator, so the last entry is read straight after
  // each call.
  for (const Case& c : cases) {
    c.call();
    EXPECT_EQ(LastPlayed(*c.animator), c.played);
  }
}

TEST_F(UIManagerTest, TheDragHintComesBackHalfASecondAfterTheDelayedCallButNeverTheHand) {
  Object* hand = Child("Hand");
  Object* hint = Child("DragToMove");
  // Switched on first, so the check after DisableDragToMoveText proves a change whatever the scene
  // file says.
  hint->SetActive(true);
  ui->DisableOnboardingHand();
  ui->DisableDragToMoveText();
  EXPECT_FALSE(hand->IsActiveSelf());
  EXPECT_FALSE(hint->IsActiveSelf());

  // The method is found by its name as text, so renaming it means changing this string too. At
  // 1/60 s per frame the 0.5 s end on frame 30: still hidden after 29, shown after one more.
  ui->Invoke("EnableDragToMoveText", 0.5f);
  Step(world, 29);
  EXPECT_FALSE(hint->IsActiveSelf());
  Step(world);
  EXPECT_TRUE(hint->IsActiveSelf());
  EXPECT_FALSE(hand->IsActiveSelf());
}

TEST_F(UIManagerTest, SettingsButtonHidesAndShows) {
  Object* button = Child("SettingsButton");
  ui->HideSettingsButton();
  EXPECT_FALSE(button->IsActiveSelf());
  ui->ShowSettingsButton();
  EXPECT_TRUE(button->IsActiveSelf());
}

TEST_F(UIManagerTest, TheSettingsPopupHoldsTheHeroWhileTimeRunsAndClosesAfterItsOutro) {
  Canvas* joystickCanvas = joystick->joystickcanvas.Get();
  // Makes sure that the joystick steers the very agent whose state is checked below.
  ASSERT_EQ(joystick->playerAgent.Get(), agent);
  agent->SetDestination({10, 0, 0});
  // The hero must really be walking when the popup opens, or standing still afterwards would prove
  // nothing.
  Step(world, 20);
  const Vector3 stoppedAt = hero->GetTransform().GetPosition();
  ASSERT_GT(stoppedAt.x, 0.5f);  // walking

  ui->OpenSettingsPopup();
  // The destination is moved to where the hero stands, so no old target is left to walk to once
  // the agent is enabled again.
  EXPECT_EQ(agent->GetDestination(), stoppedAt);
  EXPECT_FALSE(agent->IsEnabled());
  EXPECT_FALSE(joystickCanvas->IsEnabled());
  EXPECT_FALSE(joystick->IsEnabled());
  EXPECT_FALSE(hero->IsEnabled());
  EXPECT_TRUE(popup->IsActiveSelf());
  EXPECT_TRUE(backdrop->IsActiveSelf());

  const double openedAt = world.time.time;
  // Opening the popup does not pause the game: 30 frames move the clock on by the full 0.5 s, and
  // the hero stays put only because its components are off.
  Step(world, 30);
  EXPECT_FLOAT_EQ(world.time.timeScale, 1);
  EXPECT_NEAR(world.time.time - openedAt, 0.5, 1e-6);
  EXPECT_EQ(hero->GetTransform().GetPosition(), stoppedAt);

  ui->CloseSettingsPopup();
  // Control comes back in the closing call itself, without waiting for the outro.
  EXPECT_TRUE(agent->IsEnabled());
  EXPECT_TRUE(joystick->IsEnabled());
  EXPECT_FALSE(joystickCanvas->IsEnabled()) << "no finger is down: the graphic waits for the next press";
  EXPECT_TRUE(hero->IsEnabled());
  EXPECT_EQ(LastPlayed(*popup->GetComponent<Animator>()), "Play:Outro");

  // The popup stays up for the second of its outro while the hero can already be steered,
  // and the hero does not walk on toward its old destination.
  Step(world, 59);
  EXPECT_TRUE(popup->IsActiveSelf());
  EXPECT_TRUE(backdrop->IsActiveSelf());
  EXPECT_LT(Vector3::Distance(hero->GetTransform().GetPosition(), stoppedAt), 1e-4f);
  // The 60th frame completes the second, and popup and backdrop go together.
  Step(world);
  EXPECT_FALSE(popup->IsActiveSelf());
  EXPECT_FALSE(backdrop->IsActiveSelf());
}

}  // namespace
}  // namespace qd::test
