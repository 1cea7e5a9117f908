/*
 * Runs a fight as a chain of question turns. SetEnemy names the opponent, EnterCombat moves both
 * fighters into the arena and AskQuestion opens a turn; a click or the delayed TimeUp leads to
 * ShowAnswer, which strikes and then either asks the next question or hands over to CombatResult
 * and ExitCombat. turnOpen lets one answer through per turn, and questionIndex marks the place in
 * the shuffled list. The sequences pause between steps, so they resolve their Refs again after a
 * wait instead of keeping raw pointers. PrepareQuestion has to run before AskQuestion, which takes
 * its time from the countdown.
 */
#include "combat/QFTriviaCombat.h"

#include <algorithm>
#include <utility>

#include "analytics/EventManager.h"
#include "audio/QFPlaySound.h"
#include "combat/CombatResultUIManager.h"
#include "combat/QFAnswer.h"
#include "combat/QFCombatTimer.h"
#include "flow/PrefKeys.h"
#include "flow/QFGameController.h"
#include "flow/QFLevelProgression.h"
#include "hero/KRCameraFollow.h"
#include "hero/KRJoystick.h"
#include "hero/KRPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Failure.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/PrefsStore.h"
#include "platform/data/TypeBuilder.h"
#include "platform/graphics/CameraShake.h"
#include "platform/math/MathUtil.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/services/MotionPreference.h"
#include "platform/services/Services.h"
#include "platform/time/HitStop.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "ui/OnBoardingManager.h"
#include "ui/QFExplanationCard.h"
#include "ui/QFUIManager.h"
#include "ui/QFUnitInfo.h"
#include "world/QFEnemy.h"

namespace qd {

namespace {

constexpr int32_t cameraFollow = 1;  // "CameraMode": the camera follows the hero
constexpr int32_t cameraArena = 2;   // fighters in the arena, an answer shown
constexpr int32_t cameraAsking = 3;  // a question asked
constexpr size_t shownOptions = 4;   // one option per answer button; later options never show

// The label of an answer button: the first text on it or below it, hidden or not, since the
// question screen is filled while it is still hidden.
Text* Label(const Button& button) { return button.GetObject().GetComponentInChildren<Text>(true); }

// A button without any text gives an empty string, so LogAnswer can use the result unchecked.
std::string LabelText(const Button& button) {
  const Text* label = Label(button);
  return label != nullptr ? label->text : std::string();
}

// An empty Ref is skipped here, which lets the callers pass optional effects and screens without
// testing them.
void SetActive(const Ref<Object>& object, bool active) {
  if (Object* o = object.Get()) o->SetActive(active);
}

void Play(const Ref<Animator>& animator, const std::string& state) {
  if (Animator* a = animator.Get()) a->Play(state);
}

// "Attack1Start", "Attack2End", ...
std::string AttackState(int32_t attackAnimation, const char* phase) {
  return "Attack" + std::to_string(attackAnimation) + phase;
}

// The casts come before the division: 7 of 10 gives 0.7, where whole numbers would give 0.
float Fraction(int32_t health, int32_t maxHealth) { return static_cast<float>(health) / static_cast<float>(maxHealth); }

// Null when the controller or its strip is missing, so callers test the result before switching
// it.
Object* LevelStrip(const QFGameController* controller) {
  if (controller == nullptr) return nullptr;
  QFLevelProgression* strip = controller->levelProgression.Get();
  return strip != nullptr ? &strip->GetObject() : nullptr;
}

// The strike listeners of one world, kept by the world.
struct StrikeListenerList : ListenerList<const QFTriviaCombat::StrikeReport&> {};

}  // namespace

// The sequences are registered through their Start... wrappers, under the plain names. "TimeUp" is
// also the name AskQuestion delays and ChooseAnswer cancels, so the three strings have to stay the
// same.
void QFTriviaCombat::Register() {
  // Shuffle is called from code only: an operation reached by name takes at most one bool, int, float, text or
  // reference. ShowAnswer is called from code only: an operation reached by name takes at most one bool, int, float,
  // text or reference.
  TypeBuilder<QFTriviaCombat>("QFTriviaCombat")
      .Field("arena", &QFTriviaCombat::arena)
      .Field("arenaPlayerSide", &QFTriviaCombat::arenaPlayerSide)
      .Field("arenaEnemySide", &QFTriviaCombat::arenaEnemySide)
      .Field("triviaScreen", &QFTriviaCombat::triviaScreen)
      .Field("questionText", &QFTriviaCombat::questionText)
      .Field("answerButtons", &QFTriviaCombat::answerButtons)
      .Field("player", &QFTriviaCombat::player)
      .Field("thisCamera", &QFTriviaCombat::thisCamera)
      .Field("playerOrigin", &QFTriviaCombat::playerOrigin)
      .Field("opponentOrigin", &QFTriviaCombat::opponentOrigin)
      .Field("currentEnemy", &QFTriviaCombat::currentEnemy)
      .Field("allEnemies", &QFTriviaCombat::allEnemies)
      .Field("startDelay", &QFTriviaCombat::startDelay)
      .Field("questions", &QFTriviaCombat::questions)
      .Field("questionIndex", &QFTriviaCombat::questionIndex)
      .Field("combatSound", &QFTriviaCombat::combatSound)
      .Field("clickSound", &QFTriviaCombat::clickSound)
      .Field("audioSource", &QFTriviaCombat::audioSource)
      .Field("playSound", &QFTriviaCombat::playSound)
      .Field("combatResultUIManager", &QFTriviaCombat::combatResultUIManager)
      .Field("gameController", &QFTriviaCombat::gameController)
      .Field("explanationCard", &QFTriviaCombat::explanationCard)
      .Op("SetEnemy", &QFTriviaCombat::SetEnemy)
      .Op("EnterCombat", &QFTriviaCombat::StartEnterCombat)
      .Op("CombatResult", &QFTriviaCombat::CombatResult)
      .Op("ExitCombat", &QFTriviaCombat::StartExitCombat)
      .Op("AudioFadeOut", &QFTriviaCombat::StartAudioFadeOut)
      .Op("PrepareQuestion", &QFTriviaCombat::PrepareQuestion)
      .Op("ShuffleAnswers", &QFTriviaCombat::ShuffleAnswers)
      .Op("AskQuestion", &QFTriviaCombat::AskQuestion)
      .Op("EnableAnswersButtons", &QFTriviaCombat::EnableAnswersButtons)
      .Op("DisableAnswersButtonsExcept", &QFTriviaCombat::DisableAnswersButtonsExcept)
      .Op("ChooseAnswer", &QFTriviaCombat::ChooseAnswer)
      .Op("TimeUp", &QFTriviaCombat::TimeUp);
}

// --- strike observers ----------------------------------------------------------

ListenerList<const QFTriviaCombat::StrikeReport&>& QFTriviaCombat::StrikeListeners(World& world) {
  // The list belongs to the world, not to one combat. ReportStrike looks it up by the same type,
  // so both must keep using StrikeListenerList.
  return world.Context<StrikeListenerList>();
}

// The ordered JSON type keeps its keys in the order they are added here; moving a line changes the
// order in the output.
nlohmann::ordered_json QFTriviaCombat::StrikeJournalFields(const StrikeReport& report) {
  nlohmann::ordered_json fields;
  // Names the side that took the blow: "hero" after a wrong answer or a time-out, "monster" after
  // a right one.
  fields["struck"] = report.heroStruck ? "hero" : "monster";
  fields["outOfTime"] = report.outOfTime;
  fields["heroHealth"] = report.heroHealth;
  fields["heroMaxHealth"] = report.heroMaxHealth;
  fields["monster"] = report.monsterName;
  fields["monsterHealth"] = report.monsterHealth;
  fields["monsterMaxHealth"] = report.monsterMaxHealth;
  return fields;
}

// Uses FindContext and accepts a null result, so a strike in a world without a listener list
// reports to nobody and goes on.
void QFTriviaCombat::ReportStrike(const StrikeReport& report) const {
  if (const auto* listeners = GetWorld().FindContext<StrikeListenerList>())
    listeners->Notify("QFTriviaCombat", "StrikeListener", report);
}

// --- set-up ------------------------------------------------------------------

void QFTriviaCombat::Awake() {
  // The controller and the audio source are looked up whatever the fields held before, while the
  // camera and the explanation card keep a value they already have.
  gameController = GetWorld().FindObjectOfType<QFGameController>();
  audioSource = GetWorld().FindObjectOfType<AudioSource>();
  playSound = GetComponent<QFPlaySound>();
  if (!thisCamera) thisCamera = GetWorld().FindObjectOfType<KRCameraFollow>();
  if (!explanationCard) explanationCard = GetWorld().FindObjectOfType<QFExplanationCard>();
}

void QFTriviaCombat::Start() {
  // The engine orders the creation work of one scene as it likes: look again for what was not
  // created yet when this combat was.
  if (!gameController) gameController = GetWorld().FindObjectOfType<QFGameController>();
  if (!audioSource) audioSource = GetWorld().FindObjectOfType<AudioSource>();
  if (!thisCamera) thisCamera = GetWorld().FindObjectOfType<KRCameraFollow>();
  SetActive(arena, false);
  if (Object* strip = LevelStrip(gameController.Get())) strip->SetActive(true);
  SetActive(triviaScreen, false);
  // The side markers are found by child name, so renaming "PlayerSide" or "EnemySide" in the arena
  // leaves them unset, and EnterCombat then skips the warp and the final facing for that side.
  if (Object* a = arena.Get()) {
    arenaPlayerSide = a->FindChild("PlayerSide");
    arenaEnemySide = a->FindChild("EnemySide");
  }
  // The click listeners hold a Ref instead of this, because a button can outlive the combat; a
  // click after that finds the Ref empty and does nothing.
  const Ref<QFTriviaCombat> self(this);
  for (const Ref<Button>& ref : answerButtons) {
    Button* button = ref.Get();
    if (button == nullptr) continue;
    // The listener holds the button itself, so it stays right after the buttons are reordered.
    button->onClick.AddListener([self, ref](const OpArg&) {
      if (QFTriviaCombat* combat = self.Get()) combat->ChooseAnswer(ref.Get());
    });
  }
  // Reorders the list but leaves questionIndex alone, so the shuffle decides which question the
  // index points at.
  Shuffle(questions);
}

// --- helpers -------------------------------------------------------------------

void QFTriviaCombat::SetCameraMode(int32_t mode) {
  if (KRCameraFollow* camera = thisCamera.Get())
    if (Animator* animator = camera->cameraAnimator.Get()) animator->SetInteger("CameraMode", mode);
}

// The hero's agent is reached through the joystick, so a hero without one yields null and is not
// warped.
NavMeshAgent* QFTriviaCombat::HeroAgent() const {
  const KRPlayer* hero = player.Get();
  const KRJoystick* joystick = hero != nullptr ? hero->thisJoystick.Get() : nullptr;
  return joystick != nullptr ? joystick->playerAgent.Get() : nullptr;
}

// Without services or a preference store the flag reads as 0, which counts as not finished. The
// result can still be null when no tutorial instance exists, and callers then fall back to the
// question bank.
OnBoardingManager* QFTriviaCombat::PendingTutorial() const {
  const Services* services = Services::Find(GetWorld());
  const PrefsStore* prefs = services != nullptr ? services->prefs : nullptr;
  const int32_t finished = prefs != nullptr ? prefs->GetInt(PrefKeys::FinishedOnboarding, 0) : 0;
  return finished == 0 ? OnBoardingManager::Instance.Get() : nullptr;
}

// Steps through the list and wraps: with three questions the index goes 0, 1, 2, 0. The size is
// made signed before 1 is taken off, so an empty list gives last = -1 and the index stays 0
// instead of running up against a huge unsigned number.
void QFTriviaCombat::AdvanceQuestion() {
  const int32_t last = static_cast<int32_t>(questions.size()) - 1;
  questionIndex = questionIndex < last ? questionIndex + 1 : 0;
}

// --- the encounter -------------------------------------------------------------

void QFTriviaCombat::SetEnemy(QFEnemy* setValue) {
  // Has to be set before EnterCombat runs, which hides the enemies that are not this one. A null
  // enemy is accepted: the hero's part below still runs and the enemy's part is skipped.
  currentEnemy = setValue;
  KRPlayer* hero = player.Get();
  if (setValue != nullptr) Play(setValue->thisAnimator, "EnterCombat");
  if (hero != nullptr) Play(hero->thisAnimator, "EnterCombat");
  if (setValue != nullptr) {
    const Vector3 enemyPosition = setValue->GetTransform().GetPosition();
    if (hero != nullptr) hero->GetTransform().LookAt(enemyPosition);
    // The destination is the place where the enemy already stands, which ends any walk it was on.
    if (NavMeshAgent* agent = setValue->thisAgent.Get()) agent->SetDestination(enemyPosition);
    if (hero != nullptr) setValue->GetTransform().LookAt(hero->GetTransform().GetPosition());
    SetActive(setValue->alertEffect, false);
    SetActive(setValue->confusedEffect, false);
    // Disabling the component stops the enemy's own frame updates while its object stays visible
    // for the fight.
    setValue->SetEnabled(false);
  }
  if (QFUIManager* ui = QFUIManager::Instance.Get()) {
    if (hero != nullptr)
      if (QFUnitInfo* panel = ui->playerInfo.Get())
        panel->SetInfo(hero->playerName, hero->playerIcon.Get(), hero->currentRank,
                       Fraction(hero->health, hero->maxHealth));
    if (setValue != nullptr)
      if (QFUnitInfo* panel = ui->enemyInfo.Get())
        panel->SetInfo(setValue->enemyName, setValue->enemyIcon.Get(), setValue->currentRank,
                       Fraction(setValue->health, setValue->maxHealth));
  }
  if (hero != nullptr)
    if (KRJoystick* joystick = hero->thisJoystick.Get()) joystick->cameraDirection = Vector3::Zero();
}

// Works in three steps parted by two waits: hide the other enemies and fade the world screen, then
// fill the question screen and move the fighters, then open the first turn. Fighters are fetched
// after the first wait, since either may be gone by then.
Sequence QFTriviaCombat::EnterCombat() {
  if (QFUIManager* ui = QFUIManager::Instance.Get()) ui->HideSettingsButton();
  // The list is built anew for each combat, because ExitCombat switches on what it finds here. The
  // current enemy is in it too, though it is not hidden.
  allEnemies.clear();
  for (QFEnemy* enemy : GetWorld().FindObjectsOfType<QFEnemy>()) {
    allEnemies.emplace_back(enemy);
    if (enemy != currentEnemy.Get()) enemy->GetObject().SetActive(false);
  }
  if (QFUIManager* ui = QFUIManager::Instance.Get())
    if (Animator* screen = ui->worldScreenAnimator.Get()) screen->SetTrigger("FadeOut");

  co_await WaitSeconds(startDelay);

  if (AudioSource* source = audioSource.Get()) {
    // The clip has to be in place before Play, which starts whatever the source holds.
    source->clip = combatSound;
    source->Play();
  }
  SetCameraMode(cameraArena);
  // Fills the buttons and the text before the screen is switched on below, so the previous
  // question does not show.
  PrepareQuestion();
  SetActive(arena, true);
  SetActive(triviaScreen, true);
  if (Object* strip = LevelStrip(gameController.Get())) strip->SetActive(false);

  KRPlayer* hero = player.Get();
  QFEnemy* enemy = currentEnemy.Get();
  // Both places are kept before the warps below. CombatResult sends the fighters back to them;
  // taken after the warp, they would be places in the arena.
  if (hero != nullptr) playerOrigin = hero->GetTransform().GetPosition();
  if (enemy != nullptr) opponentOrigin = enemy->GetTransform().GetPosition();
  if (NavMeshAgent* agent = HeroAgent(); agent != nullptr && arenaPlayerSide)
    agent->Warp(arenaPlayerSide->GetTransform().GetPosition());
  if (enemy != nullptr)
    if (NavMeshAgent* agent = enemy->thisAgent.Get(); agent != nullptr && arenaEnemySide)
      agent->Warp(arenaEnemySide->GetTransform().GetPosition());
  // Comes after both warps, so the camera jumps to where the hero is now instead of travelling
  // there.
  if (KRCameraFollow* camera = thisCamera.Get()) camera->SnapCameraPosition();
  // This facing lasts for a fighter whose side marker is missing; with a marker it is replaced
  // just below.
  if (hero != nullptr && enemy != nullptr) {
    hero->GetTransform().LookAt(enemy->GetTransform().GetPosition());
    enemy->GetTransform().LookAt(hero->GetTransform().GetPosition());
  }
  // The side markers decide the final facing.
  if (hero != nullptr && arenaPlayerSide)
    hero->GetTransform().SetRotation(arenaPlayerSide->GetTransform().GetRotation());
  if (enemy != nullptr && arenaEnemySide)
    enemy->GetTransform().SetRotation(arenaEnemySide->GetTransform().GetRotation());
  // A missing fighter puts an empty Ref into the list, which the check inside the loop skips.
  for (const Ref<Animator>& animator : {enemy != nullptr ? enemy->thisAnimator : Ref<Animator>(),
                                        hero != nullptr ? hero->thisAnimator : Ref<Animator>()}) {
    if (Animator* a = animator.Get()) {
      a->SetFloat("MoveSpeed", 0);
      a->Play("Spawn");
    }
  }
  if (QFUIManager* ui = QFUIManager::Instance.Get())
    if (QFCombatTimer* countdown = ui->timer.Get()) {
      // PrepareQuestion has set the countdown to its full time; disabled, it stays there until
      // AskQuestion starts it. The warning is hidden by hand because SetTimer does not touch it.
      countdown->SetEnabled(false);
      SetActive(countdown->timeWarning, false);
    }

  co_await WaitSeconds(arenaDelay);

  // Part 1 is activated just before the turn opens, on the same condition that made
  // PrepareQuestion fill in the tutorial's question.
  if (OnBoardingManager* tutorial = PendingTutorial()) tutorial->ActivatePart1();
  AskQuestion();
}

// Moves both fighters back to the places kept by EnterCombat, settles a victory and then starts
// ExitCombat, whichever side won. The warps come before the drops and before the enemy is
// destroyed.
void QFTriviaCombat::CombatResult(bool isVictory) {
  SetCameraMode(cameraFollow);
  QFEnemy* enemy = currentEnemy.Get();
  if (NavMeshAgent* agent = HeroAgent()) agent->Warp(playerOrigin);
  if (enemy != nullptr)
    if (NavMeshAgent* agent = enemy->thisAgent.Get()) agent->Warp(opponentOrigin);
  if (KRCameraFollow* camera = thisCamera.Get()) camera->SnapCameraPosition();
  // ShowAnswer also reports a victory when the enemy has vanished from the world; there is then
  // nothing to drop or destroy, and only the way out is left.
  if (isVictory && enemy != nullptr) {
    // The enemy already stands at its place in the level, so its drops fall there.
    enemy->DropItems();
    if (CombatResultUIManager* banners = combatResultUIManager.Get()) {
      // The total already holds this enemy's reward, paid by its death.
      if (const KRPlayer* hero = player.Get()) banners->SetXP(hero->currentXP);
      banners->ShowVictoryUI();
    }
    // Runs while the enemy still exists; Destroy comes after it.
    enemy->deathActions.Invoke();
    GetWorld().Destroy(&enemy->GetObject());
  }
  // ExitCombat checks IsDestroyed, so the enemy just destroyed is not switched on again with the
  // others.
  StartSequence(ExitCombat(), "ExitCombat");
}

// Gives the world back in two steps: after the first wait the hero can move and the screens begin
// to fade, after the second the question screen is switched off and the next question is prepared.
Sequence QFTriviaCombat::ExitCombat() {
  // Only those that were active when the combat began; one destroyed since stays gone.
  for (const Ref<QFEnemy>& ref : allEnemies)
    if (QFEnemy* enemy = ref.Get(); enemy != nullptr && !enemy->GetObject().IsDestroyed())
      enemy->GetObject().SetActive(true);

  co_await WaitSeconds(exitStepDelay);

  if (KRPlayer* hero = player.Get()) {
    // The flag is cleared before the joystick and the hero are enabled, so neither starts up with
    // the hero still marked as fighting.
    hero->inCombat = false;
    // The joystick's graphic shows again at the next press, where the finger is.
    if (KRJoystick* joystick = hero->thisJoystick.Get()) joystick->SetEnabled(true);
    hero->SetEnabled(true);
  }
  SetActive(arena, false);
  if (Object* strip = LevelStrip(gameController.Get())) strip->SetActive(true);
  if (QFUIManager* ui = QFUIManager::Instance.Get()) {
    // The question screen stays active until the wait below is over, which leaves its fade-out
    // time to be seen.
    if (Animator* screen = ui->combatScreenAnimator.Get()) screen->SetTrigger("FadeOut");
    if (Animator* screen = ui->worldScreenAnimator.Get()) screen->SetTrigger("FadeIn");
  }
  // Started as a sequence of its own, so the length of the music fade does not delay the steps
  // below.
  StartSequence(AudioFadeOut(), "AudioFadeOut");

  co_await WaitSeconds(exitStepDelay);

  // ShowAnswer does not advance after the final strike, so the step is made here, once, and the
  // next combat does not open with the question just answered.
  AdvanceQuestion();
  PrepareQuestion();
  SetActive(triviaScreen, false);
  if (QFUIManager* ui = QFUIManager::Instance.Get()) ui->ShowSettingsButton();
}

Sequence QFTriviaCombat::AudioFadeOut() {
  // Whatever the source plays when the fade ends is stopped, also the music of a combat begun
  // meanwhile.
  // Summed in double and compared like the timed waits, so 120 frames of 1/60 s make 2 s.
  double elapsed = 0;
  while (elapsed + Time::dueTolerance < musicFadeSeconds) {
    // The volume falls in a straight line: a quarter of the way through the fade it is 0.75,
    // halfway 0.5.
    if (AudioSource* source = audioSource.Get()) source->volume = static_cast<float>(1 - elapsed / musicFadeSeconds);
    elapsed += GetTime().deltaTime;
    co_await NextFrame();
  }
  if (AudioSource* source = audioSource.Get()) {
    source->Stop();
    // EnterCombat does not set the volume, so without this the next combat's music would play as
    // quietly as this one ended.
    source->volume = 1;
  }
}

// --- question turns ------------------------------------------------------------

std::vector<KRQuestion>& QFTriviaCombat::Shuffle(std::vector<KRQuestion>& items) {
  // Swaps each place with a random one from itself to the end, which makes all orders equally
  // likely. With four items, step 1 draws from 1 to 3; Range must leave out its upper bound, as
  // count is no valid index. An empty list skips the loop.
  const int32_t count = static_cast<int32_t>(items.size());
  for (int32_t i = 0; i < count; ++i) {
    const int32_t r = GetWorld().random.Range(i, count);
    std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(r)]);
  }
  return items;
}

// A stored number that matches neither Relaxed nor Off counts as Normal, so an unknown value
// cannot switch the countdown off. A missing store reads as 0 and goes through the same
// comparisons.
QFTriviaCombat::AnswerTime QFTriviaCombat::StoredAnswerTime() const {
  const Services* services = Services::Find(GetWorld());
  const int32_t stored =
      services != nullptr && services->prefs != nullptr ? services->prefs->GetInt(PrefKeys::AnswerTime, 0) : 0;
  if (stored == static_cast<int32_t>(AnswerTime::Relaxed)) return AnswerTime::Relaxed;
  if (stored == static_cast<int32_t>(AnswerTime::Off)) return AnswerTime::Off;
  return AnswerTime::Normal;
}

// With a base time of 15 the result is 15 for Normal, 30 for Relaxed and 0 for Off. Without a
// player the base is 0. Since 0 has more than one cause, AskQuestion tests the setting itself to
// learn whether the turn is timed.
float QFTriviaCombat::QuestionSeconds() const {
  const float base = player ? static_cast<float>(player->baseQuestionTime) : 0.0f;
  switch (StoredAnswerTime()) {
    case AnswerTime::Relaxed:
      return 2.0f * base;
    case AnswerTime::Off:
      return 0.0f;
    case AnswerTime::Normal:
      break;
  }
  return base;
}

// Fills the screen and resets the countdown but does not open the turn; AskQuestion does that.
// Unless a tutorial is pending, questionIndex has to lie inside the list: at() throws
// std::out_of_range otherwise, also for an empty list.
void QFTriviaCombat::PrepareQuestion() {
  QFUIManager* ui = QFUIManager::Instance.Get();
  if (ui != nullptr)
    if (QFCombatTimer* countdown = ui->timer.Get(); countdown != nullptr && player) {
      countdown->SetTimer(QuestionSeconds());
      // With the answer time off there is no countdown to show, and no hurry.
      countdown->GetObject().SetActive(StoredAnswerTime() != AnswerTime::Off);
    }
  // Cleared before the branch, so a tutorial question does not inherit the explanation of the bank
  // question prepared before it.
  askedExplanation.clear();
  if (const OnBoardingManager* tutorial = PendingTutorial()) {
    PrepareTutorialQuestion(*tutorial);
  } else {
    PrepareBankQuestion();
    askedExplanation = questions.at(static_cast<size_t>(questionIndex)).explanation;
  }
}

// Puts option b on the button at array place b, so the right option starts on the first one;
// ShuffleAnswers at the end moves the buttons together with what was written on them.
void QFTriviaCombat::PrepareBankQuestion() {
  const KRQuestion& question = questions.at(static_cast<size_t>(questionIndex));
  if (Text* text = questionText.Get()) text->text = question.questionText;
  QFUIManager* ui = QFUIManager::Instance.Get();
  for (size_t b = 0; b < answerButtons.size(); ++b) {
    Button* button = answerButtons[b].Get();
    if (button == nullptr) continue;
    // A question with fewer options hides the buttons it cannot fill, until one fills them again.
    const bool shown = b < shownOptions && b < question.options.size();
    // With three options the buttons at places 0 to 2 show and the one at place 3 hides. A hidden
    // button is left as it was below, including its old isCorrect, so readers have to check that
    // it is active.
    button->GetObject().SetActive(shown);
    if (!shown) continue;
    if (Text* label = Label(*button)) label->text = question.options[b];
    QFAnswer* answer = button->GetComponent<QFAnswer>();
    if (answer != nullptr) answer->isCorrect = b == 0;
    if (ui != nullptr) {
      // The buttons stay closed while the question is only prepared; AskQuestion opens them.
      ui->DisableButton(button, true);
      ui->MarkAnswer(button, QFUIManager::AnswerMark::None);
    }
    // Remembers the option, not the place. After the shuffle the button may stand anywhere, and
    // LogAnswer still reports the right index.
    if (answer != nullptr) answer->btnUIIndex = static_cast<int32_t>(b);
    // Takes away the green or red that ShowVerdict gave the button in the last turn.
    if (ui != nullptr) ui->ChangeButtonColor(button, QFUIManager::ButtonColor::Blue);
  }
  ShuffleAnswers();
}

void QFTriviaCombat::PrepareTutorialQuestion(const OnBoardingManager& tutorial) {
  // The tutorial points at the right button by its array place: no colour change, no shuffle.
  if (Text* text = questionText.Get()) text->text = tutorial.questionText;
  QFUIManager* ui = QFUIManager::Instance.Get();
  // The tutorial has to supply an answer for each button filled here, as answers.at(b) throws when
  // one is missing.
  for (size_t b = 0; b < shownOptions && b < answerButtons.size(); ++b) {
    Button* button = answerButtons[b].Get();
    if (button == nullptr) continue;
    button->GetObject().SetActive(true);
    if (Text* label = Label(*button)) label->text = tutorial.answers.at(b);
    if (ui != nullptr) {
      ui->DisableButton(button, true);
      ui->MarkAnswer(button, QFUIManager::AnswerMark::None);
    }
    if (QFAnswer* answer = button->GetComponent<QFAnswer>()) {
      // Unlike a bank question, where option 0 is right, the tutorial names its right answer by
      // index.
      answer->isCorrect = static_cast<int32_t>(b) == tutorial.correctAnswerIndex;
      answer->btnUIIndex = static_cast<int32_t>(b);
    }
  }
}

// Gives each button a random key and sorts by it. Keys 0.7, 0.2, 0.9 and 0.4 on buttons A, B, C
// and D give the order B, D, A, C. Hidden buttons take part as well.
void QFTriviaCombat::ShuffleAnswers() {
  std::vector<std::pair<float, Ref<Button>>> keyed;
  keyed.reserve(answerButtons.size());
  // Each key is drawn once, before sorting. Drawing inside the comparison would give changing
  // answers for the same pair, which std::stable_sort does not allow.
  for (const Ref<Button>& button : answerButtons) keyed.emplace_back(GetWorld().random.Value(), button);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) answerButtons[i] = keyed[i].second;
  // The array order becomes the screen order.
  for (size_t i = 0; i < answerButtons.size(); ++i)
    if (Button* button = answerButtons[i].Get()) button->GetTransform().SetSiblingIndex(static_cast<int>(i));
}

// Opens the turn that PrepareQuestion filled in: starts the countdown and the delayed TimeUp, lets
// the buttons be pressed and begins both fighters' attack animations.
void QFTriviaCombat::AskQuestion() {
  float seconds = QuestionSeconds();
  const bool timed = StoredAnswerTime() != AnswerTime::Off;
  if (QFUIManager* ui = QFUIManager::Instance.Get())
    if (QFCombatTimer* countdown = ui->timer.Get()) {
      countdown->SetEnabled(timed);
      // The delayed call takes its time from the countdown, so the turn ends when the display
      // reaches 0. Without a countdown the value from QuestionSeconds stands.
      seconds = countdown->timer;
    }
  // With the answer time off the fight waits for the answer.
  if (timed) Invoke("TimeUp", seconds);
  // From here on ChooseAnswer and TimeUp are let through; the first of them leads to ShowAnswer,
  // which closes the turn again.
  turnOpen = true;
  EnableAnswersButtons();
  if (const QFEnemy* enemy = currentEnemy.Get())
    Play(enemy->thisAnimator, AttackState(enemy->attackAnimation, "Start"));
  // With attackAnimation 2 the state is "Attack2Start". ShowAnswer later plays "Attack2End" for
  // the side that strikes and "Hurt" for the other.
  if (const KRPlayer* hero = player.Get()) Play(hero->thisAnimator, AttackState(hero->attackAnimation, "Start"));
  SetCameraMode(cameraAsking);
}

void QFTriviaCombat::EnableAnswersButtons() {
  QFUIManager* ui = QFUIManager::Instance.Get();
  if (ui == nullptr) return;
  for (const Ref<Button>& button : answerButtons)
    if (Button* b = button.Get()) ui->EnableButton(b);
}

// After a time-out the exception is null, which no button equals, so all of them take the tint.
void QFTriviaCombat::DisableAnswersButtonsExcept(Button* exceptionBtn) {
  QFUIManager* ui = QFUIManager::Instance.Get();
  if (ui == nullptr) return;
  // The chosen button keeps its face; the others take the disabled tint.
  for (const Ref<Button>& button : answerButtons)
    if (Button* b = button.Get()) ui->DisableButton(b, b != exceptionBtn);
}

// Turns a click into a verdict. Clicks outside an open turn are dropped, so a second press during
// the answer's animation does not strike again. A button without QFAnswer counts as a wrong
// answer.
void QFTriviaCombat::ChooseAnswer(Button* answerButton) {
  if (!turnOpen || answerButton == nullptr) return;
  if (OnBoardingManager* tutorial = OnBoardingManager::Instance.Get()) tutorial->chooseAnswer = true;
  if (AudioSource* source = audioSource.Get(); source != nullptr && clickSound) source->PlayOneShot(clickSound.Get());
  const QFAnswer* answer = answerButton->GetComponent<QFAnswer>();
  StartSequence(ShowAnswer(answerButton, answer != nullptr && answer->isCorrect), "ShowAnswer");
  // The delayed call has to go with the turn it belongs to. Left pending after an answer given at
  // 3 of 15 seconds, it could fire while the next question is open and end that one early.
  CancelInvoke("TimeUp");
}

// A null button is how ShowAnswer learns that time ran out; it counts as a wrong answer. The check
// drops a call that arrives when the turn is already closed.
void QFTriviaCombat::TimeUp() {
  if (!turnOpen) return;
  StartSequence(ShowAnswer(nullptr, false), "ShowAnswer");
}

// Plays one turn to its end: verdict, blow, strike, explanation, and then the next question or the
// end of the combat. A fresh call is started by the next click or time-out, so one call covers one
// turn.
Sequence QFTriviaCombat::ShowAnswer(Button* clickedButton, bool answeredCorrectly) {
  // The raw pointer is good for this first step only.
  const Ref<Button> clicked(clickedButton);
  clickedButton = nullptr;
  turnOpen = false;

  // A fighter that is already gone falls back to attack 1, so the state names can still be built;
  // the Play calls below then skip it.
  const int32_t enemyAttack = currentEnemy ? currentEnemy->attackAnimation : 1;
  const int32_t heroAttack = player ? player->attackAnimation : 1;
  const std::string enemyAnimation = answeredCorrectly ? "Hurt" : AttackState(enemyAttack, "End");
  const std::string heroAnimation = answeredCorrectly ? AttackState(heroAttack, "End") : "Hurt";

  // Copied before the first wait, because PrepareQuestion clears and refills the member.
  const std::string explanation = askedExplanation;
  ShowVerdict(clicked.Get(), answeredCorrectly);
  // Has to run before the next PrepareQuestion, as it reads the question and the options from the
  // widgets.
  LogAnswer(clicked.Get(), answeredCorrectly);

  co_await WaitSeconds(strikeDelay);

  // The fighters are looked up again after the wait; a pointer from before it might no longer be
  // valid.
  if (QFEnemy* enemy = currentEnemy.Get()) Play(enemy->thisAnimator, enemyAnimation);
  if (KRPlayer* hero = player.Get()) Play(hero->thisAnimator, heroAnimation);

  co_await WaitSeconds(hitDelay);

  // A sound player without this set fails on its own; the strike goes on.
  if (QFPlaySound* sounds = playSound.Get())
    Failure::Guard("QFPlaySound", "PlayRandomSound", [&] { sounds->PlayRandomSound(answeredCorrectly ? 0 : 1); });
  // Reduced motion: no tilt, no pops; the screens still fade.
  const bool calm = MotionPreference::Reduced(GetWorld());
  if (KRCameraFollow* camera = thisCamera.Get(); camera != nullptr && !calm)
    camera->TiltCamera(Vector3{0, static_cast<float>(answeredCorrectly ? -3 : 3), 0});

  // These pointers hold until the next wait. The steps after it go back to the Refs.
  QFEnemy* enemy = currentEnemy.Get();
  KRPlayer* hero = player.Get();
  if (enemy == nullptr || hero == nullptr) {
    // A fighter gone from the world (its level unloaded) ends the combat without a strike.
    co_await WaitSeconds(afterHitDelay);
    // A missing enemy counts as a victory, also when the hero is gone too; with only the hero
    // missing it is a defeat.
    CombatResult(!currentEnemy);
    co_return;
  }
  // Health changes here, before the explanation is shown, so waiting on the card delays the
  // effects and the next turn but not the damage. The report follows because it reads the health
  // after the blow.
  const int32_t healthAfter = Strike(*enemy, *hero, answeredCorrectly);
  ReportStrike(StrikeOutcome(*enemy, *hero, answeredCorrectly, !clicked, healthAfter));

  // After a wrong answer the explanation waits to be tapped away; the turn goes on after it.
  if (!answeredCorrectly && !explanation.empty())
    if (QFExplanationCard* card = explanationCard.Get()) {
      card->Show(explanation);
      // The wait holds a Ref, not the raw pointer, so it also ends when the card is destroyed
      // while open.
      const Ref<QFExplanationCard> shown(card);
      co_await WaitUntil([shown] { return !shown || !shown->IsOpen(); });
    }
  FeelTheHit(!answeredCorrectly, healthAfter <= 0);

  co_await WaitSeconds(afterHitDelay);

  // The hit's effects belong to this strike only.
  if (KRPlayer* striker = player.Get()) SetActive(striker->attackEffect, false);
  if (QFEnemy* struck = currentEnemy.Get()) SetActive(struck->attackEffect, false);
  // healthAfter belongs to the side that was struck, so a right answer here means that the enemy
  // fell and a wrong one that the hero did.
  if (healthAfter <= 0) {
    CombatResult(answeredCorrectly);
    co_return;
  }
  // The order matters: the index moves first, PrepareQuestion then reads it and resets the
  // countdown, and AskQuestion takes its time from that countdown.
  AdvanceQuestion();
  if (QFUIManager* ui = QFUIManager::Instance.Get(); ui != nullptr && !calm) ui->QuestionPop();
  PrepareQuestion();
  AskQuestion();
}

// Stops the countdown and shows the result on the buttons. A null clicked means time ran out: no
// button is animated or crossed, but the right answer is still shown.
void QFTriviaCombat::ShowVerdict(Button* clicked, bool answeredCorrectly) {
  if (QFUIManager* ui = QFUIManager::Instance.Get()) {
    if (QFCombatTimer* countdown = ui->timer.Get()) {
      countdown->SetEnabled(false);
      SetActive(countdown->timeWarning, false);
    }
    if (clicked != nullptr) {
      ui->ChangeButtonColor(clicked,
                            answeredCorrectly ? QFUIManager::ButtonColor::Green : QFUIManager::ButtonColor::Red);
      // With reduced motion the colour says it; the button does not jump.
      if (!MotionPreference::Reduced(GetWorld())) {
        if (answeredCorrectly)
          ui->AnimateCorrectAnswer(clicked);
        else
          ui->AnimateWrongAnswer(clicked);
      }
    }
  }
  // Closes and tints the buttons before the loop below, which lifts the tint from the right one
  // again; the other way round the right answer would end up tinted.
  DisableAnswersButtonsExcept(clicked);
  // The right answer shows during the wait, also after a wrong pick or a time-out, so that the
  // player learns it; a wrong pick is crossed.
  if (QFUIManager* ui = QFUIManager::Instance.Get()) {
    for (const Ref<Button>& ref : answerButtons) {
      Button* button = ref.Get();
      const QFAnswer* answer = button != nullptr ? button->GetComponent<QFAnswer>() : nullptr;
      // The active check is needed because a hidden button keeps the isCorrect of an earlier
      // question.
      if (answer == nullptr || !answer->isCorrect || !button->GetObject().IsActiveSelf()) continue;
      ui->ChangeButtonColor(button, QFUIManager::ButtonColor::Green);
      // Passing false leaves the button closed but without the disabled tint, so its green can be
      // seen.
      ui->DisableButton(button, false);
      ui->MarkAnswer(button, QFUIManager::AnswerMark::Right);
    }
    if (clicked != nullptr && !answeredCorrectly) ui->MarkAnswer(clicked, QFUIManager::AnswerMark::Wrong);
  }
  SetCameraMode(cameraArena);
}

// Reads what the player saw from the widgets, so it has to run while the question is still on
// them. Does nothing without live analytics.
void QFTriviaCombat::LogAnswer(const Button* clicked, bool answeredCorrectly) const {
  EventManager* analytics = EventManager::Live();
  if (analytics == nullptr) return;
  // Always four fields in screen order, so an empty label keeps its place.
  std::string options;
  // With the third button hidden the result looks like "A|B||D". The array is already in screen
  // order, since ShuffleAnswers rearranged it.
  for (size_t b = 0; b < shownOptions; ++b) {
    const Button* button = b < answerButtons.size() ? answerButtons[b].Get() : nullptr;
    if (b > 0) options += "|";
    if (button != nullptr && button->GetObject().IsActiveSelf()) options += LabelText(*button);
  }
  // The index logged below is that of the option in the question, not the button's place on the
  // screen; after a time-out it is the text "null".
  const QFAnswer* answer = clicked != nullptr ? clicked->GetComponent<QFAnswer>() : nullptr;
  analytics->LogTriviaEvent(gameController ? std::to_string(gameController->currentLevel) : "0",
                            questionText ? questionText->text : std::string(), options,
                            clicked != nullptr ? LabelText(*clicked) : "null",
                            answer != nullptr ? std::to_string(answer->btnUIIndex) : "null",
                            clicked != nullptr ? (answeredCorrectly ? "Correct" : "Incorrect") : "TimeUp");
}

// The hit stop depends on fatal alone; heroStruck makes a difference only to the shake.
void QFTriviaCombat::FeelTheHit(bool heroStruck, bool fatal) {
  World& world = GetWorld();
  // A blow to the hero lands harder than one the hero deals; a finishing blow hardest.
  if (HitStop* stop = world.FindObjectOfType<HitStop>()) stop->Trigger(fatal ? hitStopFatal : hitStopSeconds);
  // A finishing blow shakes with 0.8 whichever side falls; otherwise it is 0.55 for a blow to the
  // hero and 0.35 for one to the enemy.
  if (CameraShake* shake = world.FindObjectOfType<CameraShake>())
    shake->Shake(fatal ? 0.8f : heroStruck ? 0.55f : 0.35f);
}

// Applies the damage and updates counters, panels, effects and sounds, all without waiting, so
// both references stay good throughout. Returns the health left to the struck side; 0 or less
// means that it fell.
int32_t QFTriviaCombat::Strike(QFEnemy& enemy, KRPlayer& hero, bool answeredCorrectly) {
  int32_t healthAfter = 0;
  if (QFGameController* controller = gameController.Get())
    controller->levelQuestions = MathUtil::WrapAdd(controller->levelQuestions, 1);
  if (answeredCorrectly) {
    // Damage is a positive number and ChangeHealth takes a change, hence the minus sign: damage 5
    // is passed as -5.
    healthAfter = enemy.ChangeHealth(-hero.damage);
  } else {
    // Set before the health changes, so the cause is already known to anything that runs during
    // ChangeHealth, and Die below receives the same text.
    hero.lastHitBy = "Monster:" + enemy.enemyName;
    healthAfter = hero.ChangeHealth(-enemy.damage);
  }
  if (healthAfter <= 0) {
    if (answeredCorrectly) {
      // Its ChangeHealth has run its death already, the one place where the kill counts.
      Play(enemy.thisAnimator, "Die");
    } else {
      // The hero's death is run from here, unlike the enemy's, whose ChangeHealth has dealt with
      // it already.
      hero.Die(hero.lastHitBy);
      if (CombatResultUIManager* banners = combatResultUIManager.Get()) banners->ShowDefeatUI();
      // On a defeat the question screen goes at once; after a victory it stays until the end of
      // ExitCombat.
      SetActive(triviaScreen, false);
    }
  }
  // Both effects go off before one goes on, so an effect still active from earlier is started
  // afresh and the two sides do not show theirs together.
  SetActive(hero.attackEffect, false);
  SetActive(enemy.attackEffect, false);
  QFUIManager* ui = QFUIManager::Instance.Get();
  if (answeredCorrectly) {
    if (ui != nullptr)
      if (QFUnitInfo* panel = ui->enemyInfo.Get()) panel->SetHealth(Fraction(enemy.health, enemy.maxHealth));
    SetActive(hero.attackEffect, true);
    // Both sounds of a strike come from the enemy's own sound player: its hurt sound here, its
    // attack sound when the hero is struck.
    if (QFPlaySound* sounds = enemy.playSound.Get()) sounds->PlaySound(enemy.soundHurt.Get());
    if (QFGameController* controller = gameController.Get()) {
      // These two count right answers, while levelQuestions above counts each strike: ten strikes
      // with seven right answers add 10 there and 7 here.
      controller->answerCount = MathUtil::WrapAdd(controller->answerCount, 1);
      controller->levelRightAnswers = MathUtil::WrapAdd(controller->levelRightAnswers, 1);
    }
  } else {
    if (ui != nullptr) {
      // The hero's health stands on two panels, one for the combat and one for the world, and both
      // have to be updated or the world panel would show the old value after the fight.
      const float fraction = Fraction(hero.health, hero.maxHealth);
      if (QFUnitInfo* panel = ui->playerInfo.Get()) panel->SetHealth(fraction);
      if (QFUnitInfo* panel = ui->playerInfoWorld.Get()) panel->SetHealth(fraction);
      ui->ShowDamage();
    }
    SetActive(enemy.attackEffect, true);
    if (QFPlaySound* sounds = enemy.playSound.Get()) sounds->PlaySound(enemy.soundAttack.Get());
  }
  return healthAfter;
}

// The struck side's health is the value its ChangeHealth returned, the other side's is read from
// its field. If a right answer leaves the enemy at 4, monsterHealth is 4 and heroHealth is the
// hero's current health.
QFTriviaCombat::StrikeReport QFTriviaCombat::StrikeOutcome(const QFEnemy& enemy, const KRPlayer& hero,
                                                           bool answeredCorrectly, bool outOfTime,
                                                           int32_t healthAfter) {
  StrikeReport report;
  report.heroStruck = !answeredCorrectly;
  report.outOfTime = outOfTime;
  report.heroHealth = answeredCorrectly ? hero.health : healthAfter;
  report.heroMaxHealth = hero.maxHealth;
  report.monsterName = enemy.enemyName;
  report.monsterHealth = answeredCorrectly ? healthAfter : enemy.health;
  report.monsterMaxHealth = enemy.maxHealth;
  return report;
}

// Calling EnterCombat alone only creates the sequence; StartSequence is what runs it. An operation
// reached by name therefore needs this plain method.
void QFTriviaCombat::StartEnterCombat() { StartSequence(EnterCombat(), "EnterCombat"); }

// Goes straight to the way out: no warp back, no drops and no banner, which belong to
// CombatResult.
void QFTriviaCombat::StartExitCombat() { StartSequence(ExitCombat(), "ExitCombat"); }

// Lets the music fade be started by itself, apart from the exit that normally starts it.
void QFTriviaCombat::StartAudioFadeOut() { StartSequence(AudioFadeOut(), "AudioFadeOut"); }

}  // namespace qd
