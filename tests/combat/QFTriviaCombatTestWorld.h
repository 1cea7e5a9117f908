/*
 * Builds a small combat scene in code and lets a test run a trivia fight frame by frame. A test
 * changes the scene values, calls Launch, and drives the fight with Contact, Click and Step, or
 * with FightTo. Launch loads the persistent scene through the builder callback set in the
 * constructor, and the level named in the game controller is built by the same callback. Results
 * are read from the Ref members, from the events and strikes recorded by listeners, and from the
 * histories of the animators and the audio source.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/EventManager.h"
#include "audio/QFPlaySound.h"
#include "combat/CombatResultUIManager.h"
#include "combat/QFAnswer.h"
#include "combat/QFCombatTimer.h"
#include "combat/QFTriviaCombat.h"
#include "common/GameTypes.h"
#include "common/Recorder.h"
#include "common/TempFolder.h"
#include "flow/PrefKeys.h"
#include "flow/QFGameController.h"
#include "flow/QFLevelProgression.h"
#include "hero/KRCameraFollow.h"
#include "hero/KRJoystick.h"
#include "hero/KRPlayer.h"
#include "platform/EngineTypes.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/LoadContext.h"
#include "platform/data/PrefsStore.h"
#include "platform/data/TypeBuilder.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/services/Services.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Text.h"
#include "ui/OnBoardingManager.h"
#include "ui/QFUIManager.h"
#include "ui/QFUnitInfo.h"
#include "world/QFEnemy.h"

namespace qd::combat_test {

// Frames at 60 per second from the contact, from the answer and from the resolution.
constexpr int arenaFrame = 30;       // music, question screen, fighters in the arena
// FightTo steps this far after the contact before its first click, so the answer buttons must be
// filled by then: 126 / 60 = 2.1 s.
constexpr int askFrame = 126;        // first question asked (2.1 s)
constexpr int strikeAnimFrame = 12;  // strike animations (0.2 s after the answer)
constexpr int hitFrame = 18;         // the hit (0.3 s)
// FightTo steps this far after each click, so the next question must be up by then or the
// following click finds no button.
constexpr int nextFrame = 78;        // next question or the result (1.3 s)
// The scene builder sets no question length, so this count has to follow the length the combat
// code uses: 10 s times 60 frames.
constexpr int timeUpFrames = 600;    // a 10 s question runs out
constexpr int steeringFrame = 18;    // steering back (+0.3 s)
constexpr int readyFrame = 36;       // next question ready, screen hidden (+0.6 s)
constexpr int fadedFrame = 138;      // music faded out (+2.3 s)

using test::RegisterTypesOnce;

using test::TempFolder;

// "Qn" with the options "Qn right", "Qn wrong1", ...
inline KRQuestion MakeQuestion(int n, int optionCount = 4) {
  KRQuestion q;
  q.questionID = std::to_string(n);
  q.questionText = "Q" + std::to_string(n);
  // The right option goes in first because the combat takes option 0 as the correct one.
  q.options.push_back(q.questionText + " right");
  // Starts at 1 because the right option already counts: four options give wrong1 to wrong3, and a
  // count of 1 or less leaves the right option alone.
  for (int i = 1; i < optionCount; ++i) q.options.push_back(q.questionText + " wrong" + std::to_string(i));
  return q;
}

// Describes one monster for BuildLevel. The name becomes the object's name, the enemy's name and
// the key in level, so two monsters must not share one: the second would replace the first in the
// map.
struct EnemySetup {
  std::string name;
  Vector3 position;
  bool active = true;
  int32_t health = 10;  // one right answer (the hero's damage is 10) finishes it
  int32_t damage = 10;
  int32_t attackAnimation = 1;
};

// The persistent scene in miniature (controller, hero, camera rig, interface manager with
// countdown and panels, tutorial, analytics, banners, level strip, the combat with arena and
// question screen) and one level of monsters, built in code through the world's scene builder.
class CombatWorld {
 public:
  // A copy of one analytics event, kept so that it can be read after the listener call has ended.
  struct Event {
    std::string name;
    AppEventsService::Params params;
  };
  // Handles to the pieces of one monster, so a test can reach them without searching the scene.
  struct EnemyParts {
    Ref<QFEnemy> enemy;
    Ref<Animator> animator;
    Ref<NavMeshAgent> agent;
    Ref<Object> attackEffect;
    Ref<Object> alertEffect;
  };

  // Scene values; change them before Launch.
  std::vector<KRQuestion> questions{MakeQuestion(0), MakeQuestion(1), MakeQuestion(2), MakeQuestion(3),
                                    MakeQuestion(4)};
  // The monsters stand three units apart along x. The Slime's third value switches its object off
  // at the start, for tests that need an inactive monster.
  std::vector<EnemySetup> enemies{
      {"Spider", {3, 0, 0}}, {"Bat", {6, 0, 0}}, {"Slime", {9, 0, 0}, false}, {"Rat", {12, 0, 0}}};
  int32_t heroBaseHealth = 100;
  bool onboardingFinished = true;
  // Counts from 0 into the tutorial's four answers, so 2 picks "Up".
  int32_t tutorialCorrectIndex = 2;

  // Members are constructed from top to bottom and destroyed in reverse, so the order matters: log
  // comes first to be there while the world is made and torn down, data comes before prefs, which
  // takes its path from it, and world comes before services, which is given it.
  test::LogCapture log;
  TempFolder data;
  World world;
  PrefsStore prefs{data.path / "prefs.json"};
  Services services{world};
  AssetLibrary assets{std::filesystem::path(QD_TEST_FIXTURES) / "combat"};
  std::vector<Event> events;
  std::vector<QFTriviaCombat::StrikeReport> strikes;
  // The clips are owned here while the scene gets plain pointers to them, so none may be replaced
  // once Launch has built the scene.
  std::unique_ptr<AudioClip> music = AudioClip::Named("sounds/combat.ogg", 60);
  std::unique_ptr<AudioClip> click = AudioClip::Named("sounds/click.ogg", 0.2f);
  std::unique_ptr<AudioClip> hurtSound = AudioClip::Named("sounds/hurt.ogg", 0.5f);
  std::unique_ptr<AudioClip> attackSound = AudioClip::Named("sounds/attack.ogg", 0.5f);
  std::unique_ptr<AudioClip> rightSound = AudioClip::Named("sounds/right.ogg", 0.5f);  // the combat's set 0
  std::unique_ptr<AudioClip> wrongSound = AudioClip::Named("sounds/wrong.ogg", 0.5f);  // its set 1

  // BuildPersistent fills these handles, so they are unset until Launch has loaded the scene.
  Ref<AudioSource> source;
  Ref<KRPlayer> hero;
  Ref<KRJoystick> joystick;
  Ref<NavMeshAgent> heroAgent;
  Ref<Animator> heroAnimator;
  Ref<Object> heroHit;
  Ref<Animator> cameraAnimator;
  Ref<QFUIManager> ui;
  Ref<QFCombatTimer> countdown;
  Ref<Object> timeWarning;
  Ref<Animator> worldScreen;
  Ref<Animator> combatScreen;
  Ref<Object> settingsButton;
  Ref<QFUnitInfo> enemyPanel;
  Ref<Text> enemyPanelRank;
  Ref<OnBoardingManager> tutorial;
  Ref<CombatResultUIManager> banners;
  Ref<Object> victory;
  Ref<Object> defeat;
  Ref<Object> stats;
  Ref<Text> xpText;
  Ref<Object> strip;
  Ref<QFGameController> controller;
  Ref<QFTriviaCombat> combat;
  Ref<Object> arena;
  Ref<Object> playerSide;
  Ref<Object> enemySide;
  Ref<Object> screen;
  Ref<Text> questionLabel;
  Ref<Object> answersPanel;
  // Keyed by EnemySetup::name and filled by BuildLevel. Building the level again overwrites the
  // entries, so a lookup made afterwards gives the new monsters, while pointers taken before still
  // mean the old ones.
  std::map<std::string, EnemyParts> level;

  CombatWorld() {
    RegisterTypesOnce();
    RegisterEngineAssetLoaders(assets);
    services.prefs = &prefs;
    services.AppEvents().AddListener([this](const std::string& name, const AppEventsService::Params* params) {
      // An event may come with a null params pointer. It is stored as an empty set, so the lookups
      // below need no null check.
      events.push_back({name, params != nullptr ? *params : AppEventsService::Params{}});
    });
    QFTriviaCombat::StrikeListeners(world).Add(
        [this](const QFTriviaCombat::StrikeReport& report) { strikes.push_back(report); });
    world.SetSceneBuilder([this](World& w, Scene& scene, const std::string& name, std::string& error) {
      return Build(w, scene, name, error);
    });
  }
  // A scenario fails on any failure the engine reported, wherever it happened.
  ~CombatWorld() {
    // Runs while the members still exist, so it covers entries logged up to this point and not
    // those written while the world is being destroyed.
    for (const auto& entry : log.entries)
      if (entry.type == LogType::Exception || entry.type == LogType::Error)
        ADD_FAILURE() << "logged: " << entry.message << "\n" << entry.stackTrace;
  }
  // The listeners and the scene builder hold this object's address, so the callbacks of a copy
  // would write into the original.
  CombatWorld(const CombatWorld&) = delete;
  CombatWorld& operator=(const CombatWorld&) = delete;

  // Builds the persistent scene, lets the level load and the hero spawn.
  void Launch() {
    // Stored before the load, so the value is in place when the scene's components start.
    prefs.SetInt(PrefKeys::FinishedOnboarding, onboardingFinished ? 1 : 0);
    world.LoadSceneAdditive("Persistent");
    // Until these frames have run, level may still be empty, and Enemy or Contact would throw.
    Step(20);
  }
  void Step(int frames = 1) { test::Step(world, frames); }

  // at() throws for a name that was not built, so a misspelt monster ends the test here and not
  // later at a null pointer.
  QFEnemy* Enemy(const std::string& name) const { return level.at(name).enemy.Get(); }
  // The hero reaches a monster, as the monster's chase does.
  void Contact(const std::string& name) { hero->TouchEnemy(Enemy(name)); }

  // The answer button now showing the right (or a wrong) option.
  Button* AnswerButton(bool correct) const {
    // Goes by the isCorrect flag and not by the button's place or label, so it holds wherever the
    // right option lands. The first match in list order wins: with four options, asking for a
    // wrong one gives the first of three.
    for (const Ref<Button>& b : combat->answerButtons)
      if (b && b->GetObject().IsActiveSelf() && b->GetComponent<QFAnswer>()->isCorrect == correct) return b.Get();
    // Null when no button qualifies. Click uses the result directly, so it needs a question on
    // show.
    return nullptr;
  }
  // A click on a right or wrong answer, as the pointer gives it.
  void Click(bool correct) { AnswerButton(correct)->Press(); }
  // The text sits on the button's Label child, not on the button itself, hence the search below
  // it.
  static std::string Label(const Button& button) { return button.GetObject().GetComponentInChildren<Text>(true)->text; }

  // Contact, the first question, then one click per answer, each played out to its next step.
  void FightTo(const std::string& name, const std::vector<bool>& answers) {
    // The answers {false, true} take 126 + 78 + 78 = 282 frames in all. An empty list stops at the
    // first question.
    Contact(name);
    Step(askFrame);
    for (bool answer : answers) {
      // The fight must still be going at each click. A monster with the default health of 10 falls
      // to one right answer, so nothing may follow that answer in the list.
      Click(answer);
      Step(nextFrame);
    }
  }

  // Gives copies in the order the events came, so the result stays valid while further steps
  // record more.
  std::vector<Event> EventsNamed(const std::string& name) const {
    std::vector<Event> found;
    for (const Event& e : events)
      if (e.name == name) found.push_back(e);
    return found;
  }
  // Gives the value of the first matching key. The marker for a missing key keeps it apart from a
  // key that is there with an empty value.
  static std::string Param(const Event& event, const std::string& key) {
    for (const auto& [k, v] : event.params)
      if (k == key) return v;
    return "<none>";
  }
  static size_t Count(const Animator& animator, const std::string& what) {
    size_t n = 0;
    // The whole entry must equal `what`, unlike in Last, which matches a prefix. Each comparison
    // adds 0 or 1.
    for (const auto& entry : animator.history) n += entry.what == what;
    return n;
  }
  // Walks the history from the newest entry back. rfind with position 0 can match only at the
  // start, which makes it a prefix test. Gives an empty string when nothing matches.
  static std::string Last(const Animator& animator, const std::string& prefix) {
    for (auto it = animator.history.rbegin(); it != animator.history.rend(); ++it)
      if (it->what.rfind(prefix, 0) == 0) return it->what;
    return "";
  }
  // One-shots of `clip` on the shared source so far.
  size_t OneShots(const AudioClip& clip) const {
    size_t n = 0;
    // Clips are compared by path and not by address, so two clips with the same path would be
    // counted together.
    for (const auto& played : source->PlayedLog()) n += played.oneShot && played.clip == clip.path;
    return n;
  }
  // Counts starts that are not one-shots, so music that was started again during a fight would
  // show as 2.
  size_t MusicPlays() const {
    size_t n = 0;
    for (const auto& played : source->PlayedLog()) n += !played.oneShot && played.clip == music->path;
    return n;
  }
  Sprite* SpriteOf(const Button& button) const { return button.GetComponent<Image>()->sprite.Get(); }
  // Takes the sprite from the same library and path that BuildPersistent gives the interface, for
  // comparison with SpriteOf.
  Sprite* ButtonSprite(const std::string& colour) {
    std::string error;
    return assets.Load<Sprite>("sprites/" + colour + ".png", error);
  }

 private:
  template <class T>
  static T* Add(Object* object) {
    return object->AddComponent<T>();
  }
  Object* Child(World& w, Scene& scene, Object* parent, const std::string& name) {
    return w.CreateObject(name, &scene, &parent->GetTransform());
  }
  // A top-level object has to be made through here, because FinishBuild is given only this list.
  // Children hang on their parents and are not listed.
  Object* Root(World& w, Scene& scene, std::vector<Object*>& roots, const std::string& name) {
    roots.push_back(w.CreateObject(name, &scene));
    return roots.back();
  }
  // Fields the interface manager keeps private, set the way a scene file sets them.
  void SetFromFile(Component& component, const std::string& field, const nlohmann::json& value) {
    // Finds the field by its registered name and runs the reader used for scene files, so the
    // private member needs no access from here. The name must match a registered field, as the
    // result of the lookup is used directly. The asset library in the context lets a value such as
    // {"asset": path} be resolved.
    LoadContext context(&assets, nullptr);
    component.Type().FindField(field)->read(component, value, context);
  }

  bool Build(World& w, Scene& scene, const std::string& name, std::string& error) {
    std::vector<Object*> roots;
    // Objects are created between BeginBuild and FinishBuild. An unknown name closes the build
    // with DiscardBuild instead, with roots still empty, and reports the failure through error and
    // the false result.
    w.BeginBuild();
    if (name == "Persistent") {
      BuildPersistent(w, scene, roots);
    } else if (name == "CombatLevel") {
      BuildLevel(w, scene, roots);
    } else {
      w.DiscardBuild(roots);
      error = "no test scene named " + name;
      return false;
    }
    w.FinishBuild(roots);
    return true;
  }

  // Makes the three widgets a unit panel points to. The rank text is handed out only when asked
  // for, which is done for the enemy panel and not for the hero's two.
  QFUnitInfo* Panel(World& w, Scene& scene, Object* parent, const std::string& name, Ref<Text>* rank = nullptr) {
    Object* object = Child(w, scene, parent, name);
    auto* panel = Add<QFUnitInfo>(object);
    panel->nameText = Add<Text>(Child(w, scene, object, "Name"));
    panel->rankText = Add<Text>(Child(w, scene, object, "Rank"));
    panel->healthBar = Add<Slider>(Child(w, scene, object, "Health"));
    if (rank != nullptr) *rank = panel->rankText;
    return panel;
  }

  void BuildPersistent(World& w, Scene& scene, std::vector<Object*>& roots) {
    // Found by the creation work of others, so first.
    source = Add<AudioSource>(Root(w, scene, roots, "Music"));
    source->loop = true;

    Object* stick = Root(w, scene, roots, "Joystick");
    joystick = Add<KRJoystick>(stick);
    joystick->joystickcanvas = Add<Canvas>(Child(w, scene, stick, "JoystickCanvas"));

    Object* heroObject = Root(w, scene, roots, "Hero");
    heroAnimator = Add<Animator>(heroObject);
    heroAgent = Add<NavMeshAgent>(heroObject);
    hero = Add<KRPlayer>(heroObject);
    hero->thisAnimator = heroAnimator;
    hero->baseHealth = heroBaseHealth;
    hero->playerName = "Rook";
    heroHit = Child(w, scene, heroObject, "HeroHit");
    hero->attackEffect = heroHit;

    Object* rig = Root(w, scene, roots, "CameraRig");
    cameraAnimator = Add<Animator>(rig);
    Add<KRCameraFollow>(rig)->cameraAnimator = cameraAnimator;

    Object* uiObject = Root(w, scene, roots, "Interface");
    ui = Add<QFUIManager>(uiObject);
    // For "blue" this sets blueButtonSprite from sprites/blue.png, so a new colour needs both a
    // field and a fixture file of that name.
    for (const char* colour : {"blue", "green", "red", "yellow"})
      SetFromFile(*ui, std::string(colour) + "ButtonSprite", {{"asset", std::string("sprites/") + colour + ".png"}});
    worldScreen = Add<Animator>(Child(w, scene, uiObject, "WorldScreen"));
    combatScreen = Add<Animator>(Child(w, scene, uiObject, "CombatScreen"));
    ui->worldScreenAnimator = worldScreen;
    ui->combatScreenAnimator = combatScreen;
    settingsButton = Child(w, scene, uiObject, "SettingsButton");
    ui->settingsButton = settingsButton;
    ui->playerInfoWorld = Panel(w, scene, uiObject, "PlayerInfoWorld");
    ui->playerInfo = Panel(w, scene, uiObject, "PlayerInfo");
    enemyPanel = Panel(w, scene, uiObject, "EnemyInfo", &enemyPanelRank);
    ui->enemyInfo = enemyPanel;

    Object* tutorialObject = Root(w, scene, roots, "Tutorial");
    tutorial = Add<OnBoardingManager>(tutorialObject);
    tutorial->questionText = "Which way is up?";
    tutorial->answers = {"Down", "Left", "Up", "Right"};
    tutorial->correctAnswerIndex = tutorialCorrectIndex;

    Add<EventManager>(Root(w, scene, roots, "Analytics"));

    Object* bannerObject = Root(w, scene, roots, "Banners");
    banners = Add<CombatResultUIManager>(bannerObject);
    victory = Child(w, scene, bannerObject, "Victory");
    defeat = Child(w, scene, bannerObject, "Defeat");
    stats = Child(w, scene, bannerObject, "Stats");
    xpText = Add<Text>(Child(w, scene, stats.Get(), "XP"));
    // The banners start hidden, so one seen active later was switched on during the run.
    for (Object* o : {victory.Get(), defeat.Get(), stats.Get()}) o->SetActive(false);
    banners->VictoryUI = victory;
    banners->DefeatUI = defeat;
    banners->CombatStats = stats;
    banners->XPText = xpText;

    Object* stripObject = Root(w, scene, roots, "LevelStrip");
    strip = stripObject;

    Object* arenaObject = Root(w, scene, roots, "Arena");
    // The arena lies far from the default monsters at x 3 to 12, so a fighter's position tells
    // whether it was moved there. With offsets of -2 and 2 the sides stand at x 98 and 102.
    arenaObject->GetTransform().SetPosition({100, 0, 0});
    arena = arenaObject;
    playerSide = Child(w, scene, arenaObject, "PlayerSide");
    playerSide->GetTransform().localPosition = {-2, 0, 0};
    // The sides are turned 90 and -90 degrees about y, so they look in opposite directions.
    playerSide->GetTransform().SetLocalEulerAngles({0, 90, 0});
    enemySide = Child(w, scene, arenaObject, "EnemySide");
    enemySide->GetTransform().localPosition = {2, 0, 0};
    enemySide->GetTransform().SetLocalEulerAngles({0, -90, 0});

    Object* screenObject = Root(w, scene, roots, "TriviaScreen");
    screen = screenObject;
    questionLabel = Add<Text>(Child(w, scene, screenObject, "Question"));
    Object* timerObject = Child(w, scene, screenObject, "Countdown");
    countdown = Add<QFCombatTimer>(timerObject);
    countdown->timeText = Add<Text>(Child(w, scene, timerObject, "Seconds"));
    countdown->timeSlider = Add<Slider>(Child(w, scene, timerObject, "Bar"));
    timeWarning = Child(w, scene, timerObject, "Warning");
    countdown->timeWarning = timeWarning;
    // Set here and not with the other interface fields because the countdown is created only now,
    // below the question screen.
    ui->timer = countdown;
    Object* panel = Child(w, scene, screenObject, "Answers");
    answersPanel = panel;

    Object* combatObject = Root(w, scene, roots, "TriviaCombat");
    auto* hitSounds = Add<QFPlaySound>(combatObject);
    // The order counts: set 0 is the right sound and set 1 the wrong one. Each set holds a single
    // clip, so a test knows which path to look for.
    hitSounds->soundSets = {{{rightSound.get()}}, {{wrongSound.get()}}};
    combat = Add<QFTriviaCombat>(combatObject);
    combat->arena = arena;
    combat->triviaScreen = screen;
    combat->questionText = questionLabel;
    // The list is copied when the scene is built, so changing the test's own list after Launch has
    // no effect on the combat.
    combat->questions = questions;
    combat->combatSound = music.get();
    combat->clickSound = click.get();
    combat->combatResultUIManager = banners;
    // Makes four buttons whatever number of options the questions have. Each carries the Image,
    // QFAnswer and Text child that SpriteOf, AnswerButton and Label look up.
    for (int i = 0; i < 4; ++i) {
      Object* buttonObject = Child(w, scene, panel, "Answer" + std::to_string(i));
      Add<Image>(buttonObject);
      Add<Animator>(buttonObject);
      combat->answerButtons.emplace_back(Add<Button>(buttonObject));
      Add<QFAnswer>(buttonObject);
      Add<Text>(Child(w, scene, buttonObject, "Label"));
    }
    // The hero was created before the combat, so this link can be made only now.
    hero->triviaCombat = combat;

    Object* controllerObject = Root(w, scene, roots, "GameController");
    controller = Add<QFGameController>(controllerObject);
    // The name must be one that Build knows. Repeating from index 0 leads back to this same level,
    // as it is the only entry.
    controller->levels = {"CombatLevel"};
    controller->repeatFromLevel = 0;
    // The progression component goes on the strip object made earlier, not on the controller's own
    // object.
    controller->levelProgression = Add<QFLevelProgression>(stripObject);
  }

  void BuildLevel(World& w, Scene& scene, std::vector<Object*>& roots) {
    Root(w, scene, roots, "PlayerSpawnPoint");
    for (const EnemySetup& setup : enemies) {
      Object* object = Root(w, scene, roots, setup.name);
      object->GetTransform().SetPosition(setup.position);
      EnemyParts parts;
      parts.animator = Add<Animator>(object);
      parts.agent = Add<NavMeshAgent>(object);
      auto* sounds = Add<QFPlaySound>(object);
      auto* enemy = Add<QFEnemy>(object);
      enemy->thisAnimator = parts.animator;
      enemy->thisAgent = parts.agent;
      enemy->enemyName = setup.name;
      // Base, current and maximum health start equal, so a monster begins at full health. Damage
      // is set the same way for base and current.
      enemy->baseHealth = enemy->health = enemy->maxHealth = setup.health;
      enemy->baseDamage = enemy->damage = setup.damage;
      enemy->attackAnimation = setup.attackAnimation;
      enemy->playSound = sounds;
      // All monsters share these two clips, so OneShots counts their sounds together.
      enemy->soundAttack = attackSound.get();
      enemy->soundHurt = hurtSound.get();
      parts.attackEffect = Child(w, scene, object, "Hit");
      parts.alertEffect = Child(w, scene, object, "Alert");
      enemy->attackEffect = parts.attackEffect;
      enemy->alertEffect = parts.alertEffect;
      enemy->confusedEffect = Child(w, scene, object, "Confused");
      parts.enemy = enemy;
      level[setup.name] = parts;
      // Done last, after the entry in level is stored, so a test can still reach a monster that
      // starts inactive.
      if (!setup.active) object->SetActive(false);
    }
  }
};

}  // namespace qd::combat_test
