#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Animator;
class KRCameraFollow;
class KRPlayer;
class PrefsStore;
class QFLevelProgression;
class RateGame;
class Text;

// The level flow: loads one level scene at a time over the persistent scene, spawns the hero,
// counts coins, kills, pots and answers, shows the summary and the game-over screen, restarts
// and moves on, and keeps progress in the preference store.
class QFGameController : public Component {
 public:
  Ref<KRPlayer> player;            // found at creation
  Ref<KRCameraFollow> thisCamera;  // found at creation when the scene sets none
  Ref<Object> pauseButton;         // hidden by Resume
  Ref<Object> gameOverObject;
  // Has an animator (on itself or a child) with "Intro" and "Outro", and the labels
  // "Victory/Stats/StatAnswers/Text", "Victory/Stats/StatKills/Text", "Victory/Stats/StatCoins/Text".
  Ref<Object> levelCompleteObject;
  Ref<Animator> crossFade;  // states "FadeIn" and "FadeOut"
  int32_t coins = 0;        // since launch; never stored
  Ref<Text> coinsText;
  Ref<Animator> coinsAnimator;  // state "Bounce"
  int32_t killCount = 0;        // since the level was last loaded
  int32_t potSmashed = 0;       // since the level was last loaded
  int32_t coinCount = 0;        // pickups since launch
  int32_t answerCount = 0;      // right answers since launch
  // The level being played, for its summary: questions put, right answers, and the hero's
  // experience when it was loaded. Set to 0 (and the experience taken) by each LoadLevel.
  int32_t levelQuestions = 0;
  int32_t levelRightAnswers = 0;
  int32_t levelStartXP = 0;
  std::vector<std::string> levels;  // level scene names, in play order
  int32_t currentLevel = 0;         // index into levels
  int32_t repeatFromLevel = 1;      // where play goes on after the last level
  Ref<QFLevelProgression> levelProgression;
  Ref<RateGame> rateGame;

  static void Register();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadLevel();
  void SpawnPlayer();
  void FadeIn();
  void FadeOut();
  void HideLevelCompleteObject();
  void LevelSummary();
  void NextLevel();
  void EnableEnemies();
  void RestartLevel();
  void Pause();
  void Resume();
  void StartGame();
  void GameOver(const std::string& killedBy);
  // Waits 2 s of scaled time, shows the game-over screen and pauses.
  Sequence GameOverProgress();
  int32_t GetCoins();
  void ChangeCoins(int32_t changeValue);
  void UpdateCoins(int32_t setValue);

  // Whether loading level `levelIndex` offers the rate prompt, `realSeconds` after the app started.
  static bool RatePromptDue(int32_t levelIndex, double realSeconds);

  static constexpr float spawnDelay = 0.1f;        // [s of scaled time] load or restart to spawn and fade-in
  static constexpr float hideSummaryDelay = 0.5f;  // [s] load to the level-complete screen hiding
  static constexpr float enemiesBackDelay = 0.5f;  // [s] checkpoint restart to the enemies coming back
  static constexpr float gameOverDelay = 2.0f;     // [s] death to the game-over screen
  static constexpr float dragHintDelay = 0.5f;     // [s] resume to the drag-to-move hint
  static constexpr double ratePromptAfter = 60.0;  // [s of real time since start]

 private:
  // Reached by name: starts the sequence on this controller.
  void StartGameOverProgress();
  PrefsStore* Prefs() const;
  // Brings currentLevel back into levels with a warning; false when levels is empty.
  bool KeepLevelInList();
  const std::string* CurrentLevelName() const;
  std::string LevelText() const { return std::to_string(currentLevel); }

  int stateWriter = 0;  // id of the headless state line's writer, 0 when none
};

}  // namespace qd
