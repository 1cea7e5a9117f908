/*
 * Runs the game's level cycle: it loads a level scene, spawns the hero in it, sums the level up
 * and moves on, restarts or ends in defeat. Awake restores the stored progress, and Start then
 * makes the first LoadLevel call; NextLevel and a full RestartLevel unload the scene and go
 * through LoadLevel again. The steps after a load are delayed calls made by name. The level index,
 * the hero and the counters are the shared state, so analytics events and scene unloading must
 * read them before they are moved on or reset.
 */
#include "flow/QFGameController.h"

#include <nlohmann/json.hpp>

#include "analytics/EventManager.h"
#include "flow/PrefKeys.h"
#include "flow/QFLevelProgression.h"
#include "hero/KRCameraFollow.h"
#include "hero/KRJoystick.h"
#include "hero/KRPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/PrefsStore.h"
#include "platform/data/TypeBuilder.h"
#include "platform/log/Debug.h"
#include "platform/math/MathUtil.h"
#include "platform/math/TextFormat.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/services/Services.h"
#include "platform/widgets/Text.h"
#include "ui/QFUIManager.h"
#include "ui/QFUnitInfo.h"
#include "ui/RateGame.h"
#include "world/QFCheckpoint.h"
#include "world/QFEnemy.h"

namespace qd {

namespace {

// What the game-over screen says about the cause: "spike" or "Monster:<name>".
std::string DefeatMessage(const std::string& killedBy) {
  static constexpr std::string_view monster = "Monster:";
  if (killedBy == "spike") return "The spikes got the better of you.";
  // A bare "Monster:" carries no name and gets the general sentence below, while "Monster:Slime"
  // gives "The Slime got the better of you."
  if (killedBy.starts_with(monster) && killedBy.size() > monster.size())
    return "The " + killedBy.substr(monster.size()) + " got the better of you.";
  return "The monster got the better of you.";
}

// The hero's trigger volumes: off from a level's load until the spawn, so nothing of the new
// level (a trap where the hero left the last one) touches a hero who is not there yet.
void SetHeroColliders(KRPlayer* hero, bool enabled) {
  // Levels can run without a hero, so callers pass the reference unchecked.
  if (hero == nullptr) return;
  for (Collider* collider : hero->GetObject().GetComponents<Collider>()) collider->SetEnabled(enabled);
}

void ShowLabel(Object& screen, const char* path, int32_t value) {
  if (Object* child = screen.FindChild(path))
    if (Text* label = child->GetComponent<Text>()) label->text = TextFormat::PadNumber(value, 4);
}

// The level-complete screen's animator, on the screen or a child; only while it is shown.
Animator* ScreenAnimator(Object* screen) {
  return screen != nullptr ? screen->GetComponentInChildren<Animator>() : nullptr;
}

}  // namespace

// The Op names must match the strings passed to Invoke below, such as "SpawnPlayer".
// "GameOverProgress" is bound to StartGameOverProgress, because the method of that name only
// returns a sequence, which still has to be started.
void QFGameController::Register() {
  TypeBuilder<QFGameController>("QFGameController")
      .Field("player", &QFGameController::player)
      .Field("thisCamera", &QFGameController::thisCamera)
      .Field("pauseButton", &QFGameController::pauseButton)
      .Field("gameOverObject", &QFGameController::gameOverObject)
      .Field("levelCompleteObject", &QFGameController::levelCompleteObject)
      .Field("crossFade", &QFGameController::crossFade)
      .Field("coins", &QFGameController::coins)
      .Field("coinsText", &QFGameController::coinsText)
      .Field("coinsAnimator", &QFGameController::coinsAnimator)
      .Field("killCount", &QFGameController::killCount)
      .Field("potSmashed", &QFGameController::potSmashed)
      .Field("coinCount", &QFGameController::coinCount)
      .Field("answerCount", &QFGameController::answerCount)
      .Field("levels", &QFGameController::levels)
      .Field("currentLevel", &QFGameController::currentLevel)
      .Field("repeatFromLevel", &QFGameController::repeatFromLevel)
      .Field("levelProgression", &QFGameController::levelProgression)
      .Field("rateGame", &QFGameController::rateGame)
      .Op("LoadLevel", &QFGameController::LoadLevel)
      .Op("SpawnPlayer", &QFGameController::SpawnPlayer)
      .Op("FadeIn", &QFGameController::FadeIn)
      .Op("FadeOut", &QFGameController::FadeOut)
      .Op("HideLevelCompleteObject", &QFGameController::HideLevelCompleteObject)
      .Op("LevelSummary", &QFGameController::LevelSummary)
      .Op("NextLevel", &QFGameController::NextLevel)
      .Op("EnableEnemies", &QFGameController::EnableEnemies)
      .Op("RestartLevel", &QFGameController::RestartLevel)
      .Op("Pause", &QFGameController::Pause)
      .Op("Resume", &QFGameController::Resume)
      .Op("StartGame", &QFGameController::StartGame)
      .Op("GameOver", &QFGameController::GameOver)
      .Op("GameOverProgress", &QFGameController::StartGameOverProgress)
      .Op("GetCoins", &QFGameController::GetCoins)
      .Op("ChangeCoins", &QFGameController::ChangeCoins)
      .Op("UpdateCoins", &QFGameController::UpdateCoins);
}

PrefsStore* QFGameController::Prefs() const {
  Services* services = Services::Find(GetWorld());
  return services != nullptr ? services->prefs : nullptr;
}

// Makes currentLevel a valid index into levels, and returns false only when the list is empty,
// leaving the index as it was. With five levels, 9 becomes 4 and -1 becomes 0.
bool QFGameController::KeepLevelInList() {
  if (levels.empty()) {
    Debug::LogWarning("QFGameController: 'levels' names no level scene; there is no level to load");
    return false;
  }
  const int32_t last = static_cast<int32_t>(levels.size()) - 1;
  if (currentLevel >= 0 && currentLevel <= last) return true;
  const int32_t kept = MathUtil::Clamp(currentLevel, 0, last);
  // A shortened level list must not stop the game: play the nearest level there is.
  Debug::LogWarning("QFGameController: level index " + std::to_string(currentLevel) + " is outside 'levels' (0.." +
                    std::to_string(last) + "); playing level " + std::to_string(kept));
  currentLevel = kept;
  return true;
}

// Null when the index is outside the list, which covers an empty list too. The pointer leads into
// levels, so it must not be kept across a change of that list.
const std::string* QFGameController::CurrentLevelName() const {
  if (currentLevel < 0 || static_cast<size_t>(currentLevel) >= levels.size()) return nullptr;
  return &levels[static_cast<size_t>(currentLevel)];
}

void QFGameController::Awake() {
  if (Services* services = Services::Find(GetWorld())) {
    AppEventsService* appEvents = &services->AppEvents();
    if (!appEvents->IsInitialized()) appEvents->Initialize([appEvents] { appEvents->ActivateApp(); });
  }
  GetTime().targetFrameRate = 60;
  if (!thisCamera) thisCamera = GetWorld().FindObjectOfType<KRCameraFollow>();
  // Unlike the camera, which is searched for only when unset, the hero found in the world replaces
  // whatever the field held.
  player = GetWorld().FindObjectOfType<KRPlayer>();

  if (PrefsStore* prefs = Prefs()) {
    // Each current value doubles as the default, so a first launch with nothing stored keeps the
    // values set up in the scene.
    currentLevel = prefs->GetInt(PrefKeys::CurrentLevel, currentLevel);
    if (KRPlayer* hero = player.Get()) {
      hero->currentXP = prefs->GetInt(PrefKeys::PlayerXP, hero->currentXP);
      hero->previousRank = prefs->GetInt(PrefKeys::PlayerPreviousRank, hero->previousRank);
    }
  }
  // Must follow the read above, since a stored index may come from a longer level list. The
  // corrected index is not written back here.
  KeepLevelInList();
  if (KRPlayer* hero = player.Get()) {
    hero->CalculatePlayerRank();
    // The hero's own creation may have run first, deriving rank-1 statistics: the stored rank
    // holds from the first frame.
    hero->DeriveStats(hero->previousRank);
  }

  if (Services* services = Services::Find(GetWorld())) {
    Ref<QFGameController> self(this);
    // The writer holds a reference rather than a bare this, and checks it on each call, so a state
    // line asked for after the controller is gone adds nothing.
    stateWriter = services->AddStateWriter([self](nlohmann::ordered_json& state) {
      QFGameController* controller = self.Get();
      if (controller == nullptr) return;
      state["level"] = controller->currentLevel;
      if (KRPlayer* hero = controller->player.Get()) {
        state["rank"] = hero->currentRank;
        state["xp"] = hero->currentXP;
        state["health"] = hero->health;
        state["maxHealth"] = hero->maxHealth;
      }
      state["coins"] = controller->coins;
      state["coinCount"] = controller->coinCount;
      state["killCount"] = controller->killCount;
      state["potSmashed"] = controller->potSmashed;
      state["answerCount"] = controller->answerCount;
    });
  }
}

void QFGameController::OnDestroy() {
  // Zero means no writer was added. The id is cleared after removal, so a second call does
  // nothing.
  if (stateWriter == 0) return;
  if (Services* services = Services::Find(GetWorld())) services->RemoveStateWriter(stateWriter);
  stateWriter = 0;
}

void QFGameController::Start() {
  KRPlayer* hero = player.Get();
  Debug::Log("Initializing player info");
  if (hero == nullptr) {
    LoadLevel();
    return;
  }
  // Both sides are converted before dividing, so 50 of 100 gives 0.5.
  const float fraction = static_cast<float>(hero->health) / static_cast<float>(hero->maxHealth);
  Debug::Log(TextFormat::FloatToText(fraction));
  if (QFUIManager* ui = QFUIManager::Instance.Get())
    if (QFUnitInfo* panel = ui->playerInfoWorld.Get())
      panel->SetInfo(hero->GetObject().name, nullptr, hero->currentRank, fraction);
  LoadLevel();
}

// Begins a fresh attempt at currentLevel, whether first, next or restarted. The per-level counters
// go back to zero and the hero's experience at this moment is kept as the level's starting point.
void QFGameController::LoadLevel() {
  killCount = 0;
  potSmashed = 0;
  levelQuestions = 0;
  levelRightAnswers = 0;
  if (const KRPlayer* hero = player.Get()) levelStartXP = hero->currentXP;
  // The index can have been changed since Awake, so it is checked again before use. The test for
  // an empty list comes first so that its warning is not repeated on every load.
  if (!levels.empty() && CurrentLevelName() == nullptr) KeepLevelInList();
  if (EventManager* analytics = EventManager::Live()) analytics->LogLevelStartedEvent(LevelText());
  if (RatePromptDue(currentLevel, GetTime().realtimeSinceStartup))
    if (RateGame* prompt = rateGame.Get()) prompt->ShowRateGame();
  SetHeroColliders(player.Get(), false);
  // With no levels at all there is nothing to load; the rest still runs.
  if (const std::string* name = CurrentLevelName()) GetWorld().LoadSceneAdditive(*name);

  // SpawnPlayer looks for the spawn point in the level requested above, so it has to come after
  // the load. The fade-in shares its delay, keeping the picture covered until the hero is due.
  Invoke("SpawnPlayer", spawnDelay);
  Invoke("FadeIn", spawnDelay);
  if (QFLevelProgression* strip = levelProgression.Get()) strip->SetLevel(currentLevel);
  if (Animator* screen = ScreenAnimator(levelCompleteObject.Get())) screen->Play("Outro");
  // The screen stays active for hideSummaryDelay so that the outro started above can be seen.
  Invoke("HideLevelCompleteObject", hideSummaryDelay);
}

// Puts the hero at the level's spawn point, alive and enabled. It serves both a new level and a
// return to a checkpoint, so it also undoes what a defeat left behind.
void QFGameController::SpawnPlayer() {
  KRPlayer* hero = player.Get();
  if (hero == nullptr) return;
  // Done before the checks below, so the colliders come back on even when the level has no spawn
  // point or the joystick has no agent.
  SetHeroColliders(hero, true);
  KRJoystick* joystick = hero->thisJoystick.Get();
  NavMeshAgent* agent = joystick != nullptr ? joystick->playerAgent.Get() : nullptr;
  Object* spawnPoint = GetWorld().FindObject("PlayerSpawnPoint");
  if (agent == nullptr || spawnPoint == nullptr) return;

  agent->Warp(spawnPoint->GetTransform().GetPosition());
  hero->GetTransform().SetRotation(Quaternion::Identity());
  // The camera snaps after the warp, once the hero is already in the new place.
  if (KRCameraFollow* camera = thisCamera.Get()) camera->SnapCameraPosition();
  if (Animator* animator = hero->thisAnimator.Get()) {
    animator->Play("Spawn");
    // The animator's flag and the hero's own isDead are separate, so both must be cleared for a
    // revived hero.
    animator->SetBool("IsDead", false);
  }
  hero->isDead = false;
  hero->SetEnabled(true);
  hero->invinsible = 2;
}

void QFGameController::FadeIn() {
  if (Animator* fade = crossFade.Get()) fade->Play("FadeIn");
}

void QFGameController::FadeOut() {
  if (Animator* fade = crossFade.Get()) fade->Play("FadeOut");
}

void QFGameController::HideLevelCompleteObject() {
  if (Object* screen = levelCompleteObject.Get()) screen->SetActive(false);
}

void QFGameController::LevelSummary() {
  Object* screen = levelCompleteObject.Get();
  if (screen == nullptr) return;
  // Activated first, because ScreenAnimator finds the animator only while the screen is shown.
  screen->SetActive(true);
  if (Animator* animator = ScreenAnimator(screen)) animator->Play("Intro");
  ShowLabel(*screen, "Victory/Stats/StatAnswers/Text", answerCount);
  ShowLabel(*screen, "Victory/Stats/StatKills/Text", killCount);
  ShowLabel(*screen, "Victory/Stats/StatCoins/Text", coinCount);
}

// The order matters: the event and the unload need the finished level's index and counters, the
// index then moves, progress is stored, and LoadLevel resets the counters.
void QFGameController::NextLevel() {
  if (EventManager* analytics = EventManager::Live())
    analytics->LogLevelCompleteEvent(LevelText(), std::to_string(killCount), std::to_string(potSmashed),
                                     std::to_string(coins));
  if (const std::string* name = CurrentLevelName()) GetWorld().UnloadScene(*name);

  // With five levels last is 4, so 3 moves on to 4, and 4 goes to repeatFromLevel. An empty list
  // gives -1, which the signed type holds.
  const int64_t last = static_cast<int64_t>(levels.size()) - 1;
  if (currentLevel < last)
    currentLevel += 1;
  else
    currentLevel = repeatFromLevel;
  // Store only an index the next launch can play.
  if (!levels.empty()) KeepLevelInList();

  // Awake reads these same keys. They are written before the next level starts, so leaving during
  // that level brings the player back to it with the experience held here.
  if (PrefsStore* prefs = Prefs()) {
    prefs->SetInt(PrefKeys::CurrentLevel, currentLevel);
    if (KRPlayer* hero = player.Get()) {
      prefs->SetInt(PrefKeys::PlayerXP, hero->currentXP);
      prefs->SetInt(PrefKeys::PlayerPreviousRank, hero->previousRank);
    }
  }
  LoadLevel();
}

// Runs some time after a return to a checkpoint, giving the hero a head start before the enemies
// act again with their statistics set anew.
void QFGameController::EnableEnemies() {
  for (QFEnemy* enemy : GetWorld().FindObjectsOfType<QFEnemy>()) {
    enemy->SetEnabled(true);
    enemy->SetStats();
  }
}

void QFGameController::RestartLevel() {
  // Reported first, because a full restart zeroes both counts in LoadLevel.
  if (EventManager* analytics = EventManager::Live())
    analytics->LogLevelResetEvent(LevelText(), std::to_string(killCount), std::to_string(potSmashed));

  QFCheckpoint* checkpoint = GetWorld().FindObjectOfType<QFCheckpoint>();
  // With a picked checkpoint LoadLevel is skipped, so the level's counters run on along with its
  // scene. Otherwise the scene is unloaded and loaded afresh.
  if (checkpoint != nullptr && checkpoint->isPicked) {
    // The level stays as it is: what was defeated or collected stays gone.
    Invoke("SpawnPlayer", spawnDelay);
    Invoke("FadeIn", spawnDelay);
    Invoke("EnableEnemies", enemiesBackDelay);
  } else {
    if (const std::string* name = CurrentLevelName()) GetWorld().UnloadScene(*name);
    LoadLevel();
  }

  if (KRPlayer* hero = player.Get()) hero->UpdateStats();
  // Needed on both paths, since GameOverProgress left time stopped.
  Resume();
  if (Object* screen = gameOverObject.Get()) screen->SetActive(false);
  if (Object* screen = levelCompleteObject.Get()) screen->SetActive(false);
}

void QFGameController::Pause() { GetTime().timeScale = 0; }

// Does more than restart time: it also sets the camera mode, hides the pause button object and
// schedules the drag hint. RestartLevel relies on it, so additions here take effect after each
// restart as well.
void QFGameController::Resume() {
  GetTime().timeScale = 1;
  if (KRCameraFollow* camera = thisCamera.Get())
    if (Animator* framing = camera->cameraAnimator.Get()) framing->SetInteger("CameraMode", 1);
  if (Object* button = pauseButton.Get()) button->SetActive(false);
  if (QFUIManager* ui = QFUIManager::Instance.Get()) ui->Invoke("EnableDragToMoveText", dragHintDelay);
}

// Redraws the current amount without changing it.
void QFGameController::StartGame() { UpdateCoins(coins); }

void QFGameController::GameOver(const std::string& killedBy) {
  if (EventManager* analytics = EventManager::Live())
    analytics->LogLevelFailedEvent(LevelText(), std::to_string(killCount), std::to_string(potSmashed),
                                   std::to_string(coins), killedBy);
  // The text is filled in now, while the screen itself appears only after the delay in
  // GameOverProgress.
  if (Object* screen = gameOverObject.Get())
    if (Object* message = screen->FindChild("Message"))
      if (Text* text = message->GetComponent<Text>()) text->text = DefeatMessage(killedBy);
  StartSequence(GameOverProgress(), "GameOverProgress");
}

Sequence QFGameController::GameOverProgress() {
  co_await WaitSeconds(gameOverDelay);
  if (Object* screen = gameOverObject.Get()) screen->SetActive(true);
  // Time stops last, so the world keeps moving through the wait and until the screen is up.
  Pause();
}

void QFGameController::StartGameOverProgress() { StartSequence(GameOverProgress(), "GameOverProgress"); }

// Levels 5 and 10 qualify and 7 does not. Index 0 needs its own test because 0 % 5 is also 0.
// Exactly ratePromptAfter seconds is still too early.
bool QFGameController::RatePromptDue(int32_t levelIndex, double realSeconds) {
  return levelIndex != 0 && levelIndex % 5 == 0 && realSeconds > ratePromptAfter;
}

int32_t QFGameController::GetCoins() { return coins; }

// coinCount counts gains, not their size: from 10 coins, +5 gives 15 and raises coinCount by one,
// then -3 gives 12 and leaves it alone. There is no floor at zero, and both sums wrap on overflow.
void QFGameController::ChangeCoins(int32_t changeValue) {
  if (changeValue > 0) coinCount = MathUtil::WrapAdd(coinCount, 1);
  coins = MathUtil::WrapAdd(coins, changeValue);
  UpdateCoins(coins);
}

// Only draws: the value passed is shown but not stored in coins, so a lasting change has to go
// through ChangeCoins.
void QFGameController::UpdateCoins(int32_t setValue) {
  if (Text* label = coinsText.Get()) label->text = TextFormat::PadNumber(setValue, 6);
  if (Animator* bounce = coinsAnimator.Get()) bounce->Play("Bounce");
}

}  // namespace qd
