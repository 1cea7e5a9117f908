/*
 * Checks that game classes can be reached by name, which scene files and event bindings depend on.
 * Two tests ask the type registry directly, first for the classes and then for operations with the
 * kind of argument they take. The third goes the whole way: it loads scenes from fixture files,
 * lets the game launch from a saved level, and reads back the fields, references and bindings that
 * came out of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/FlowTestWorld.h"
#include "flow/RegisterGameTypes.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeBuilder.h"
#include "world/QFEnemy.h"

namespace qd::test {
namespace {

TEST(GameRoster, EveryClassIsRegistered) {
  RegisterTypesOnce();
  const std::vector<std::string> roster{
      "QFGameController",
      "QFLevelProgression",
      "QFLevelIcon",
      "QFLevelLoader",
      "KRPlayer",
      "KRJoystick",
      "KRCameraFollow",
      "FocusedCameraTransition",
      "EnableCameraDepthInForward",
      "QFTriviaCombat",
      "CombatResultUIManager",
      "QFCombatTimer",
      "JSONReader",
      "QFAnswer",
      "QFEnemy",
      "QFCoin",
      "QFHeart",
      "QFBreakable",
      "QFTrap",
      "QFCheckpoint",
      "QFGate",
      "QFRandomObject",
      "Floater",
      "QFAnimatorRetarget",
      "QFUIManager",
      "QFUnitInfo",
      "UIFollow",
      "OnBoardingManager",
      "BlurFade",
      "TextTypingEffect",
      "QFSettings",
      "QFSwitchToggle",
      "RateGame",
      "QFPlaySound",
      "EventManager",
      "AttributionManager",
      "NavMeshAgent",
      "NavMeshObstacle",
      "AudioSource",
  };
  for (const std::string& name : roster) {
    SCOPED_TRACE(name);
    const TypeInfo* type = TypeRegistry::Instance().Find(name);
    // Ends the test at the first unknown name, since the next line reads through the pointer;
    // names after it are then not checked.
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->create);
  }
}

TEST(GameRoster, OperationsOthersCallByNameAreReachable) {
  RegisterTypesOnce();
  struct Case {
    const char* type;
    const char* operation;
    size_t argument;  // OpArg alternative: 0 none, 1 bool, 2 int, 3 float, 4 text, 5 reference
  };
  // The number must match the position of the argument's type in OpArg: GameOver takes a text (4),
  // ChangeCoins an int (2), TouchEnemy a reference (5). A changed parameter type therefore fails
  // here even when the name still resolves.
  const std::vector<Case> cases{
      {"QFGameController", "SpawnPlayer", 0},
      {"QFGameController", "FadeIn", 0},
      {"QFGameController", "HideLevelCompleteObject", 0},
      {"QFGameController", "EnableEnemies", 0},
      {"QFGameController", "GameOver", 4},
      {"QFGameController", "GameOverProgress", 0},
      {"QFGameController", "ChangeCoins", 2},
      {"QFGameController", "NextLevel", 0},
      {"QFLevelProgression", "SetLevel", 2},
      {"QFLevelLoader", "RestartLevel", 0},
      {"KRPlayer", "TouchEnemy", 5},
      {"KRPlayer", "UpdateSpeed", 3},
      {"QFUIManager", "EnableDragToMoveText", 0},
      {"QFTriviaCombat", "EnterCombat", 0},
      {"QFGate", "UnlockGate", 0},
      {"QFSwitchToggle", "Set", 3},
      {"QFPlaySound", "ResetSequence", 0},
      {"QFTrap", "SpikesUp", 0},
      {"QFBreakable", "DisableObstacle", 0},
      {"CombatResultUIManager", "RemoveCombatEndUI", 0},
  };
  for (const Case& c : cases) {
    // Names the pair in a failure, as the loop's assertions share the same lines.
    SCOPED_TRACE(std::string(c.type) + "." + c.operation);
    const TypeInfo* type = TypeRegistry::Instance().Find(c.type);
    ASSERT_NE(type, nullptr);
    const OperationInfo* op = type->FindOperation(c.operation);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->argIndex, c.argument);
  }
}

// The game's scenes as files: every field name, reference and event binding goes through the
// registration, and the launch runs from them as from scenes built in code.
TEST(GameRoster, ScenesFromFilesLaunchTheFirstLevel) {
  RegisterTypesOnce();
  SceneLoader loader(std::string(QD_TEST_FIXTURES) + "/flow");
  // Declared before the store whose file lies in it, so the folder outlives the store.
  TempFolder data;
  World world;
  PrefsStore prefs(data.path / "prefs.json");
  Services services(world);
  services.prefs = &prefs;
  // Saved before the launch, so the game must open FlowLevel1; opening the first entry regardless
  // of the saved value would fail below.
  prefs.SetInt("CurrentLevel", 1);
  // Must be set before the load, because the builder supplies the contents of the scenes.
  world.SetSceneBuilder(loader.Builder());
  // Capturing starts before the load, so errors logged while a scene is being built count too.
  LogCapture log;
  world.LoadSceneAdditive("FlowPersistent");
  Step(world, 8);

  EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Exception), 0u);
  auto* controller = world.FindObjectOfType<QFGameController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->levels, (std::vector<std::string>{"FlowLevel0", "FlowLevel1"}));
  EXPECT_TRUE(world.FindScene("FlowLevel1") != nullptr);
  auto* hero = world.FindObjectOfType<KRPlayer>();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->playerName, "Rook");
  EXPECT_EQ(hero->maxHealth, 120);
  EXPECT_LT(Vector3::Distance(hero->GetTransform().GetPosition(), {-4, 0, 1}), 1e-4f);
  ASSERT_NE(world.FindObjectOfType<QFCheckpoint>(), nullptr);
  // An object reference written in the file must end up pointing at the live object of that name.
  EXPECT_EQ(world.FindObjectOfType<QFCheckpoint>()->respawnPoint.Get(), world.FindObject("Respawn"));

  controller->ChangeCoins(42);
  // The counter text is padded with zeros to six digits.
  EXPECT_EQ(world.FindObject("Coins")->GetComponent<Text>()->text, "000042");
  controller->NextLevel();  // the last level: on with index 0 (repeatFromLevel)
  Step(world, 1);
  // The fallback of -1 tells a missing entry from a stored 0.
  EXPECT_EQ(prefs.GetInt("CurrentLevel", -1), 0);
  auto* spider = world.FindObjectOfType<QFEnemy>();
  ASSERT_NE(spider, nullptr);
  // Guards the index below: without a binding, reading element 0 would be out of range.
  ASSERT_EQ(spider->deathActions.Bindings().size(), 1u);
  EXPECT_EQ(spider->deathActions.Bindings()[0].target.Get(), world.FindObject("Gate"));
  EXPECT_EQ(spider->waypoints.size(), 2u);
}

}  // namespace
}  // namespace qd::test
