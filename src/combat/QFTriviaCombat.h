#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "combat/KRQuestion.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/services/ListenerList.h"

namespace qd {

class AudioClip;
class AudioSource;
class Button;
class CombatResultUIManager;
class KRCameraFollow;
class KRPlayer;
class NavMeshAgent;
class OnBoardingManager;
class QFEnemy;
class QFGameController;
class QFExplanationCard;
class QFPlaySound;
class Text;
class World;

// The trivia combat: takes over a monster that reached the hero, moves both to the arena and
// runs question turns until one side has no health left.
class QFTriviaCombat : public Component {
 public:
  Ref<Object> arena;  // shown only during a combat; has the children "PlayerSide" and "EnemySide"
  Ref<Object> arenaPlayerSide;
  Ref<Object> arenaEnemySide;
  Ref<Object> triviaScreen;
  Ref<Text> questionText;
  std::vector<Ref<Button>> answerButtons;  // the four answer buttons, each with a QFAnswer
  Ref<KRPlayer> player;                    // set by the hero before its first tick
  Ref<KRCameraFollow> thisCamera;
  Vector3 playerOrigin;    // the hero's position in the level before the combat
  Vector3 opponentOrigin;  // the enemy's position in the level before the combat
  Ref<QFEnemy> currentEnemy;
  std::vector<Ref<QFEnemy>> allEnemies;  // the enemies that were active when the combat began
  float startDelay = 0.5f;               // [seconds] between the start of the entry and the arena's appearance
  std::vector<KRQuestion> questions;     // the question bank, filled by the question loader
  int32_t questionIndex = 0;
  Ref<AudioClip> combatSound;
  Ref<AudioClip> clickSound;
  Ref<AudioSource> audioSource;
  Ref<QFPlaySound> playSound;
  Ref<CombatResultUIManager> combatResultUIManager;
  Ref<QFGameController> gameController;
  // Shows a wrong-answered question's explanation; if not set, found at creation.
  Ref<QFExplanationCard> explanationCard;

  enum class AnswerTime : int32_t { Normal = 0, Relaxed = 1, Off = 2 };
  // The stored answer time; anything unknown reads as normal.
  AnswerTime StoredAnswerTime() const;
  // Seconds to answer the current question; 0 when the answer time is off.
  float QuestionSeconds() const;

  // What one strike left, for observers outside the game (the headless runner's journal).
  struct StrikeReport {
    bool heroStruck = false;  // false: the monster was struck (a right answer)
    bool outOfTime = false;   // the strike followed a time-out
    int32_t heroHealth = 0;
    int32_t heroMaxHealth = 0;
    std::string monsterName;
    int32_t monsterHealth = 0;
    int32_t monsterMaxHealth = 0;
  };

  // Waits, all in seconds of scaled time.
  static constexpr float arenaDelay = 1.6f;        // arena shown to the first question
  static constexpr float strikeDelay = 0.2f;       // answer to the strike animations
  static constexpr float hitDelay = 0.1f;          // strike animations to the hit
  static constexpr float afterHitDelay = 1.0f;     // hit to the next question or the result
  static constexpr float exitStepDelay = 0.3f;     // each of the two waits of the exit
  static constexpr float musicFadeSeconds = 2.0f;  // the music fade
  static constexpr float hitStopSeconds = 0.07f;   // [real time] the freeze of a strike
  static constexpr float hitStopFatal = 0.14f;     // [real time] the freeze of a finishing strike

  // Listeners of the strikes of `world`'s combats, called after every strike in the order added
  // (one that throws is reported on the log stream; the combat goes on). The world owns them.
  static ListenerList<const StrikeReport&>& StrikeListeners(World& world);
  // The fields of a "strike" journal line:
  // {"struck":"hero"|"monster","outOfTime":bool,"heroHealth":..,"heroMaxHealth":..,
  //  "monster":name,"monsterHealth":..,"monsterMaxHealth":..}
  static nlohmann::ordered_json StrikeJournalFields(const StrikeReport& report);

  static void Register();
  void Awake() override;
  void Start() override;

  void SetEnemy(QFEnemy* setValue);
  Sequence EnterCombat();
  void CombatResult(bool isVictory);
  Sequence ExitCombat();
  Sequence AudioFadeOut();
  // Shuffles in place and returns the list.
  std::vector<KRQuestion>& Shuffle(std::vector<KRQuestion>& items);
  void PrepareQuestion();
  void ShuffleAnswers();
  void AskQuestion();
  void EnableAnswersButtons();
  // Null (a time-out) dims every button.
  void DisableAnswersButtonsExcept(Button* exceptionBtn);
  // The click listener of every answer button; ignored once the turn's answer has begun.
  void ChooseAnswer(Button* answerButton);
  // The delayed call "TimeUp": a time-out answers wrong, unless a click came first.
  void TimeUp();
  Sequence ShowAnswer(Button* clickedButton, bool answeredCorrectly);

 private:
  // Reached by name: starts the sequence on this component.
  void StartEnterCombat();
  // Reached by name: starts the sequence on this component.
  void StartExitCombat();
  // Reached by name: starts the sequence on this component.
  void StartAudioFadeOut();

  void SetCameraMode(int32_t mode);
  NavMeshAgent* HeroAgent() const;
  // The tutorial while "FinishedOnboarding" reads 0 and a tutorial is live, else null.
  OnBoardingManager* PendingTutorial() const;
  void PrepareBankQuestion();
  void PrepareTutorialQuestion(const OnBoardingManager& tutorial);
  void AdvanceQuestion();
  // The steps of ShowAnswer. The verdict: the countdown stopped, the clicked button (null for
  // a time-out) coloured and animated, the other buttons dimmed, the arena camera.
  void ShowVerdict(Button* clicked, bool answeredCorrectly);
  // The analytics trivia event of the answer.
  void LogAnswer(const Button* clicked, bool answeredCorrectly) const;
  // The loser of the answer takes the winner's damage, with its death, effects, panels and
  // sounds. Returns the loser's health after it.
  // Hit-stop and camera shake of a strike, where the scene has them.
  void FeelTheHit(bool heroStruck, bool fatal);
  int32_t Strike(QFEnemy& enemy, KRPlayer& hero, bool answeredCorrectly);
  static StrikeReport StrikeOutcome(const QFEnemy& enemy, const KRPlayer& hero, bool answeredCorrectly, bool outOfTime,
                                    int32_t healthAfter);
  void ReportStrike(const StrikeReport& report) const;

  // True from AskQuestion until an answer sequence starts: the first of a click and the
  // time-out takes the turn, anything after it is ignored.
  bool turnOpen = false;
  // The explanation of the question being asked; empty for the tutorial's.
  std::string askedExplanation;
};

}  // namespace qd
