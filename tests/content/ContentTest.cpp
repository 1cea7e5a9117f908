// The bundled content: every scene, template and animator controller loads, and the persistent
// scene and the levels hold the objects, child paths, animation states and bindings the game
// reaches for by name (a missing one would only show as a warning or a silent no-op in play).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/CombatResultUIManager.h"
#include "combat/JSONReader.h"
#include "combat/QFAnswer.h"
#include "combat/QFCombatTimer.h"
#include "combat/QFTriviaCombat.h"
#include "common/GameTypes.h"
#include "common/Recorder.h"
#include "flow/QFGameController.h"
#include "flow/QFLevelIcon.h"
#include "flow/QFLevelProgression.h"
#include "hero/KRCameraFollow.h"
#include "hero/KRJoystick.h"
#include "hero/KRPlayer.h"
#include "platform/EngineTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/log/LogType.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshWall.h"
#include "platform/physics/Collider.h"
#include "platform/services/Services.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "ui/OnBoardingManager.h"
#include "ui/QFSwitchToggle.h"
#include "ui/QFUIManager.h"
#include "ui/QFUnitInfo.h"
#include "ui/RateGame.h"
#include "world/QFBreakable.h"
#include "world/QFCheckpoint.h"
#include "world/QFEnemy.h"
#include "world/QFGate.h"
#include "world/QFTrap.h"

namespace qd {
namespace {

namespace fs = std::filesystem;
using ParameterType = AnimatorController::ParameterType;

// Root of the content tree under test. Names and every ContentWorld resolve their paths against
// it, so the tests do not depend on the working directory as long as the macro holds an absolute
// path.
const fs::path contentDir = QD_CONTENT_DIR;

using test::RegisterTypesOnce;

// Names of the files in a content folder that end in `suffix`, without it, sorted.
std::vector<std::string> Names(const std::string& folder, const std::string& suffix) {
  // Directory iteration has no defined order, so the names are sorted at the end to keep the order
  // of checks and traces the same on every machine. A missing folder makes the iterator throw,
  // which ends the calling test as a failure.
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(contentDir / folder)) {
    const std::string file = entry.path().filename().string();
    // The strict size comparison skips a file whose whole name is the suffix, which would give an
    // empty name. With the suffix ".scene.json" (11 characters), "Level0.scene.json" (17) is cut
    // to its first 6 characters, "Level0".
    if (file.size() > suffix.size() && file.ends_with(suffix))
      names.push_back(file.substr(0, file.size() - suffix.size()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Joins every entry above plain Log level into one text, a line per entry. Tests compare the
// result with "" instead of checking a count, so a failing test prints the messages themselves.
std::string Problems(const test::LogCapture& log) {
  std::string text;
  for (const auto& entry : log.entries)
    if (entry.type != LogType::Log) text += std::string(LogTypeName(entry.type)) + ": " + entry.message + "\n";
  return text;
}

// A world that builds scenes from the bundled content, as the game does, without running frames.
class ContentWorld {
 public:
  // Everything a scene needs while it is built is set up here: component types, asset loaders, the
  // world's scene builder and the content folder in the services. Load must find all of it in
  // place, so new setup belongs here and not after the first Load.
  ContentWorld() : loader(contentDir) {
    RegisterTypesOnce();
    RegisterEngineAssetLoaders(loader.Assets());
    world.SetSceneBuilder(loader.Builder());
    services.contentDir = contentDir;
  }
  // The services are constructed over this object's own world, and the world's builder comes from
  // this object's loader. A member-wise copy could stay tied to the original's members, so copying
  // is ruled out.
  ContentWorld(const ContentWorld&) = delete;
  ContentWorld& operator=(const ContentWorld&) = delete;

  // Builds the scene and runs its creation work; true when it is loaded.
  bool Load(const std::string& name) {
    // The load is requested first and then carried out by ProcessSceneLoads, since no frame loop
    // runs here to do it. Without the second call the scene would not be ready when FindScene
    // looks for it.
    world.LoadSceneAdditive(name);
    world.ProcessSceneLoads();
    const Scene* scene = world.FindScene(name);
    return scene != nullptr && scene->IsLoaded();
  }

  // Every component of class T in the scene `name`, on active objects or not.
  template <class T>
  std::vector<T*> All(const std::string& name) const {
    // Matching uses dynamic_cast, so classes derived from T are found too, and T = Component gives
    // the whole scene. The scene is the one the object is in now: a component that has moved to
    // another scene is not returned under its old one.
    std::vector<T*> found;
    for (Component* component : world.AllComponents())
      if (auto* t = dynamic_cast<T*>(component); t != nullptr && t->GetObject().GetScene().Name() == name)
        found.push_back(t);
    return found;
  }
  template <class T>
  T* One(const std::string& name) const {
    // Returns null both when there is no such component and when there are several. A test that
    // asserts the result is not null therefore checks that there is exactly one.
    const std::vector<T*> found = All<T>(name);
    return found.size() == 1 ? found.front() : nullptr;
  }
  // How many components of the registered class `type` the world holds, in every scene
  // (the analytics logger moves itself to the scene that survives scene changes).
  size_t Count(const std::string& type) const {
    // Compares the registered type name exactly, unlike All, so a derived class counts under its
    // own name and not its base's. Each comparison adds 0 or 1.
    size_t n = 0;
    for (const Component* component : world.AllComponents()) n += component->Type().name == type;
    return n;
  }

  // Member order matters: members are constructed from top to bottom and destroyed in reverse. The
  // log comes first so that it outlives the loader and the world, and the services come last
  // because they are constructed from the world.
  test::LogCapture log;
  SceneLoader loader;
  World world;
  Services services{world};  // the question loader reads the content folder from here
};

// The animator has a controller with these states and with these parameters of these types.
void ExpectController(const Animator* animator, const std::vector<std::string>& states,
                      const std::vector<std::pair<std::string, ParameterType>>& parameters) {
  // A fatal assertion in a helper returns from the helper only. One missing animator therefore
  // ends its own check, and the calling test goes on to the next one. Empty lists are allowed and
  // still require the controller itself.
  ASSERT_NE(animator, nullptr);
  const AnimatorController* controller = animator->controller.Get();
  ASSERT_NE(controller, nullptr) << animator->GetObject().name << " has no controller";
  for (const std::string& state : states)
    EXPECT_GE(controller->FindState(state), 0) << controller->name << ": " << state;
  for (const auto& [name, type] : parameters) {
    const int index = controller->FindParameter(name);
    // This one is fatal because the index is used right below: a negative result cast to size_t
    // would become a huge subscript.
    ASSERT_GE(index, 0) << controller->name << ": parameter " << name;
    EXPECT_EQ(controller->parameters[static_cast<size_t>(index)].type, type) << controller->name << ": " << name;
  }
}

// The text label at `path` below `root`.
const Text* LabelAt(const Object* root, const std::string& path) {
  // A null root, a missing child and a child without a Text all give null, so callers need a
  // single check for the whole chain.
  const Object* child = root != nullptr ? root->FindChild(path) : nullptr;
  return child != nullptr ? child->GetComponent<Text>() : nullptr;
}

// A binding counts only if its type and operation are both resolved, both names match and it has a
// target. A binding with the right names but no target object is not accepted, as there would be
// nothing to call.
bool BoundTo(const EventList& event, const std::string& type, const std::string& operation) {
  for (const EventBinding& binding : event.Bindings())
    if (binding.type != nullptr && binding.type->name == type && binding.operation != nullptr &&
        binding.operation->name == operation && binding.target)
      return true;
  return false;
}

// A button below `screen`, shown or not, whose click calls type.operation.
bool HasButtonFor(const Object* screen, const std::string& type, const std::string& operation) {
  // A null screen gives false, so the caller's expectation fails normally instead of the test
  // crashing.
  if (screen == nullptr) return false;
  for (const Button* button : screen->GetComponentsInChildren<Button>(true))
    if (BoundTo(button->onClick, type, operation)) return true;
  return false;
}

// The check for an empty list comes first because a loop over no files would pass without testing
// anything. A controller that throws on loading is recorded and leaves the pointer null, and the
// loop moves on to the next file.
TEST(Content, EveryAnimatorControllerLoads) {
  const std::vector<std::string> names = Names("animators", ".json");
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::unique_ptr<AnimatorController> controller;
    EXPECT_NO_THROW(controller = AnimatorController::Load(contentDir / "animators" / (name + ".json")));
    if (controller) {
      EXPECT_FALSE(controller->states.empty());
    }
  }
}

// Each scene gets a fresh ContentWorld, so its log holds only its own messages and no scene can
// lean on objects left by another. The templates share one world built from Level0.
TEST(Content, EverySceneAndTemplateBuildsWithoutAComplaint) {
  const std::vector<std::string> scenes = Names("scenes", ".scene.json");
  ASSERT_NE(std::find(scenes.begin(), scenes.end(), "Persistent"), scenes.end());
  for (const std::string& name : scenes) {
    SCOPED_TRACE(name);
    ContentWorld content;
    EXPECT_TRUE(content.Load(name));
    EXPECT_EQ(Problems(content.log), "");
  }

  ContentWorld content;
  ASSERT_TRUE(content.Load("Level0"));
  // A copy needs a component to belong with: any of the level's will do.
  const std::vector<Component*> levelComponents = content.All<Component>("Level0");
  // The first component is dereferenced for every template below, so the list must not be empty.
  ASSERT_FALSE(levelComponents.empty());
  const std::vector<std::string> templates = Names("templates", ".json");
  ASSERT_FALSE(templates.empty());
  for (const std::string& name : templates) {
    SCOPED_TRACE(name);
    std::string error;
    const Template* original = content.loader.Templates().Load(name, error);
    ASSERT_NE(original, nullptr) << error;
    EXPECT_NE(Instantiate(*original, *levelComponents.front(), {0, 0, 0}, Quaternion::Identity()), nullptr);
  }
  // Checked once after all templates, so the text also covers the loading of Level0. A warning
  // listed here is not tagged with the template that caused it; its own message has to tell.
  EXPECT_EQ(Problems(content.log), "");
}

TEST(Content, PersistentSceneHoldsTheLongLivedObjects) {
  ContentWorld content;
  ASSERT_TRUE(content.Load("Persistent"));
  // The counts are exact, so an accidental duplicate fails just as a missing object does. Adding,
  // say, a sixth level icon to the scene means changing its number here too.
  const std::map<std::string, size_t> roster = {
      {"QFGameController", 1}, {"QFLevelProgression", 1}, {"QFLevelIcon", 5},
      {"QFLevelLoader", 1},    {"KRPlayer", 1},           {"KRJoystick", 1},
      {"KRCameraFollow", 1},   {"QFTriviaCombat", 1},     {"CombatResultUIManager", 1},
      {"QFCombatTimer", 1},    {"JSONReader", 1},         {"QFAnswer", 4},
      {"QFUIManager", 1},      {"QFUnitInfo", 3},         {"OnBoardingManager", 1},
      {"BlurFade", 1},         {"TextTypingEffect", 3},   {"UIFollow", 2},
      {"QFSettings", 1},       {"QFSwitchToggle", 2},     {"RateGame", 1},
      {"EventManager", 1},     {"AttributionManager", 1}, {"EventSystem", 1},
      {"Camera", 1},           {"AudioSource", 1},
  };
  for (const auto& [type, count] : roster) EXPECT_EQ(content.Count(type), count) << type;

  // The question loader has filled the combat it points at.
  const JSONReader* reader = content.One<JSONReader>("Persistent");
  const QFTriviaCombat* combat = content.One<QFTriviaCombat>("Persistent");
  ASSERT_NE(reader, nullptr);
  ASSERT_NE(combat, nullptr);
  // Compares identity, not just presence: the reader must point at the very combat found in the
  // scene. The questions are expected right after Load, without a frame having run.
  EXPECT_EQ(reader->triviaCombat.Get(), combat);
  EXPECT_FALSE(combat->questions.empty());
  EXPECT_EQ(Problems(content.log), "");
}

TEST(Content, PersistentSceneProvidesTheNamesTheGameUses) {
  ContentWorld content;
  ASSERT_TRUE(content.Load("Persistent"));
  const QFGameController* controller = content.One<QFGameController>("Persistent");
  const KRPlayer* hero = content.One<KRPlayer>("Persistent");
  const KRCameraFollow* camera = content.One<KRCameraFollow>("Persistent");
  const QFTriviaCombat* combat = content.One<QFTriviaCombat>("Persistent");
  const QFUIManager* ui = content.One<QFUIManager>("Persistent");
  const OnBoardingManager* tutorial = content.One<OnBoardingManager>("Persistent");
  // One gives null for duplicates as well, so this line requires exactly one of each. The rest of
  // the test dereferences all six freely.
  ASSERT_TRUE(controller && hero && camera && combat && ui && tutorial);

  // Each level the controller plays has a scene file.
  ASSERT_FALSE(controller->levels.empty());
  for (const std::string& level : controller->levels)
    EXPECT_TRUE(fs::is_regular_file(contentDir / "scenes" / (level + ".scene.json"))) << level;
  // repeatFromLevel must be a valid index into levels: with 3 levels, 0 to 2 pass and 3 fails. The
  // size is cast to a signed type so that a negative value is not compared as a large unsigned
  // one.
  EXPECT_GE(controller->repeatFromLevel, 0);
  EXPECT_LT(controller->repeatFromLevel, static_cast<int32_t>(controller->levels.size()));

  // The hero is found before the controller reads its progress: it comes first in the file.
  const std::vector<Component*>& all = content.world.AllComponents();
  // Gives a component's position in the world's list. One that is not found gets the position past
  // the end, so a null joystick cannot pass the comparison below by accident.
  const auto at = [&all](const Component* c) { return std::find(all.begin(), all.end(), c) - all.begin(); };
  EXPECT_LT(at(hero), at(controller));
  EXPECT_LT(at(content.One<KRJoystick>("Persistent")), at(controller));
  EXPECT_LT(at(camera), at(controller));

  // The summary and the game-over screen must be saved inactive, and their labels and buttons are
  // looked up in that state. That is why HasButtonFor asks for inactive children as well.
  const Object* summary = controller->levelCompleteObject.Get();
  ASSERT_NE(summary, nullptr);
  EXPECT_FALSE(summary->IsActiveSelf());
  for (const char* path :
       {"Victory/Stats/StatAnswers/Text", "Victory/Stats/StatKills/Text", "Victory/Stats/StatCoins/Text"})
    EXPECT_NE(LabelAt(summary, path), nullptr) << path;
  EXPECT_TRUE(HasButtonFor(summary, "QFGameController", "NextLevel"));
  ASSERT_NE(controller->gameOverObject.Get(), nullptr);
  EXPECT_FALSE(controller->gameOverObject->IsActiveSelf());
  EXPECT_TRUE(HasButtonFor(controller->gameOverObject.Get(), "QFGameController", "RestartLevel"));
  EXPECT_NE(controller->coinsText.Get(), nullptr);
  EXPECT_NE(controller->levelProgression.Get(), nullptr);
  EXPECT_NE(controller->rateGame.Get(), nullptr);

  // Despite its name, rankUpObject refers to a component, used below as an Animator, so the label
  // is searched from the object that owns it.
  ASSERT_NE(hero->rankUpObject.Get(), nullptr);
  EXPECT_NE(LabelAt(&hero->rankUpObject->GetObject(), "Base/Icon/Text"), nullptr);
  EXPECT_NE(hero->GetComponent<NavMeshAgent>(), nullptr);
  EXPECT_EQ(hero->triviaCombat.Get(), combat);
  EXPECT_NE(hero->attackEffect.Get(), nullptr);

  ASSERT_NE(combat->arena.Get(), nullptr);
  EXPECT_NE(combat->arena->FindChild("PlayerSide"), nullptr);
  EXPECT_NE(combat->arena->FindChild("EnemySide"), nullptr);
  EXPECT_NE(combat->triviaScreen.Get(), nullptr);
  EXPECT_NE(combat->questionText.Get(), nullptr);
  EXPECT_NE(combat->combatResultUIManager.Get(), nullptr);
  // Fatal because the tutorial check further down indexes these buttons from 0 to 3. The loop also
  // makes each entry non-null before that.
  ASSERT_EQ(combat->answerButtons.size(), 4u);
  for (const Ref<Button>& answer : combat->answerButtons) {
    ASSERT_NE(answer.Get(), nullptr);
    EXPECT_NE(answer->GetComponent<QFAnswer>(), nullptr);
    EXPECT_NE(answer->GetComponent<Image>(), nullptr);
    EXPECT_NE(answer->GetObject().GetComponentInChildren<Text>(true), nullptr);
    ExpectController(answer->GetComponent<Animator>(),
                     {"ButtonAnswerCorrect", "ButtonAnswerWrong", "ButtonAnswerHighlight", "ButtonAnswerIdle"}, {});
  }

  for (const QFUnitInfo* panel : {ui->playerInfoWorld.Get(), ui->playerInfo.Get(), ui->enemyInfo.Get()}) {
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->healthBar.Get(), nullptr) << panel->GetObject().name;
  }
  EXPECT_NE(ui->timer.Get(), nullptr);
  EXPECT_NE(ui->gameController.Get(), nullptr);
  // The loop goes over addresses so that the references themselves are not copied into the list.
  for (const Ref<Object>* shown : {&ui->settingsPopup, &ui->settingsPopupBG, &ui->settingsButton, &ui->dragToMoveText})
    EXPECT_NE(shown->Get(), nullptr);
  EXPECT_TRUE(HasButtonFor(ui->settingsPopup.Get(), "QFUIManager", "CloseSettingsPopup"));

  const QFLevelProgression* strip = controller->levelProgression.Get();
  ASSERT_EQ(strip->levelIcons.size(), 5u);
  for (const Ref<QFLevelIcon>& icon : strip->levelIcons) {
    ASSERT_NE(icon.Get(), nullptr);
    EXPECT_TRUE(icon->levelText && icon->iconFrame && icon->iconInner);
    ExpectController(icon->iconAnimator.Get(), {"Bounce"}, {});
  }

  // Both sizes are required before the indexing below. The pairing is by position: animator i of
  // the tutorial must be the one on answer button i of the combat, so reordering one list in the
  // scene means reordering the other.
  ASSERT_EQ(tutorial->answers.size(), 4u);
  ASSERT_EQ(tutorial->answersAnimators.size(), 4u);
  EXPECT_GE(tutorial->correctAnswerIndex, 0);
  EXPECT_LT(tutorial->correctAnswerIndex, 4);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(tutorial->answersAnimators[i].Get(), combat->answerButtons[i]->GetComponent<Animator>());

  // Collects the setting of every toggle as a number and sorts them, since the order in the scene
  // does not matter. The result must be {0, 1}; two toggles for the same setting would give {0, 0}
  // or {1, 1} and fail.
  std::vector<int32_t> settings;
  for (const QFSwitchToggle* toggle : content.All<QFSwitchToggle>("Persistent")) {
    settings.push_back(static_cast<int32_t>(toggle->setting));
    const Slider* slider = toggle->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(BoundTo(slider->onValueChanged, "QFSwitchToggle", "Set"));
    EXPECT_NE(toggle->tintCanvasGroup.Get(), nullptr);
  }
  std::sort(settings.begin(), settings.end());
  EXPECT_EQ(settings, (std::vector<int32_t>{0, 1}));

  // One row of the table below: an animator with the states and parameters it must have. The label
  // only names the row in a failure message.
  struct Wanted {
    const char* what;
    const Animator* animator;
    std::vector<std::string> states;
    std::vector<std::pair<std::string, ParameterType>> parameters;
  };
  // The attack number set in the scene is part of the state names: with attackAnimation 2, the
  // hero's controller needs "Attack2Start" and "Attack2End". The plain "Attack" state is required
  // separately.
  const std::string attack = std::to_string(hero->attackAnimation);
  // Several rows reach through references that the fatal checks above have already shown to be
  // set, such as the summary and the hero's world panel. Keep the table after those checks.
  const std::vector<Wanted> animators = {
      {"hero",
       hero->thisAnimator.Get(),
       {"Spawn", "Die", "EnterCombat", "Attack" + attack + "Start", "Attack" + attack + "End", "Hurt", "HurtWorld",
        "Attack"},
       {{"MoveSpeed", ParameterType::Float},
        {"MoveAnimationSpeed", ParameterType::Float},
        {"IsDead", ParameterType::Bool}}},
      {"rank badge", hero->rankUpObject.Get(), {"RankUp"}, {}},
      {"camera rig", camera->cameraAnimator.Get(), {}, {{"CameraMode", ParameterType::Int}}},
      {"level summary", summary->GetComponentInChildren<Animator>(true), {"Intro", "Outro"}, {}},
      {"cross-fade", controller->crossFade.Get(), {"FadeIn", "FadeOut"}, {}},
      {"coin counter", controller->coinsAnimator.Get(), {"Bounce"}, {}},
      {"world screen",
       ui->worldScreenAnimator.Get(),
       {},
       {{"FadeIn", ParameterType::Trigger}, {"FadeOut", ParameterType::Trigger}}},
      {"combat screen", ui->combatScreenAnimator.Get(), {}, {{"FadeOut", ParameterType::Trigger}}},
      {"settings popup", ui->settingsPopupAnimator.Get(), {"Outro"}, {}},
      {"hero panel flash", ui->playerInfoWorld->flashAnimator.Get(), {"SliderFlashShow"}, {}},
      {"tutorial message", tutorial->p1MessageAnimator.Get(), {}, {{"FadeOut", ParameterType::Trigger}}},
  };
  for (const Wanted& wanted : animators) {
    SCOPED_TRACE(wanted.what);
    ExpectController(wanted.animator, wanted.states, wanted.parameters);
  }
}

// The joystick is drawn under the screens that end a fight or a level and under the prompts.
TEST(Content, TheJoystickIsDrawnUnderTheScreensAndPrompts) {
  ContentWorld content;
  ASSERT_TRUE(content.Load("Persistent"));
  KRJoystick* joystick = content.One<KRJoystick>("Persistent");
  ASSERT_NE(joystick, nullptr);
  Canvas* stick = joystick->joystickcanvas.Get();
  ASSERT_NE(stick, nullptr);
  // The canvas is switched on so that the stick is compared as it is in use, whatever state the
  // scene saves it in.
  stick->SetEnabled(true);
  const std::vector<Canvas*> order = Canvas::RootCanvasesInDrawOrder(content.world);
  // Position in the draw order, where a smaller number is drawn earlier and so lies underneath. A
  // stick missing from the list gets the position past the end and cannot come before the screens.
  const auto place = [&order](const Canvas* canvas) {
    return std::find(order.begin(), order.end(), canvas) - order.begin();
  };
  Object* ui = content.world.FindObject("UI");
  ASSERT_NE(ui, nullptr);
  const Canvas* screens = ui->GetComponent<Canvas>();
  ASSERT_NE(screens, nullptr);
  for (const char* screen : {"LevelComplete", "CombatResult", "RateGame", "SettingsPopup"})
    EXPECT_NE(ui->FindChild(screen), nullptr) << screen << " is drawn on the interface canvas";
  EXPECT_LT(place(stick), place(screens));
}

// The list of levels comes from the persistent scene's controller, so a level added there is
// covered without a change here. Each level is then loaded alone in its own world, which also
// shows that it builds without the persistent scene.
TEST(Content, EveryLevelHasASpawnPointAFloorAndAMonsterThatOpensTheExit) {
  std::vector<std::string> levels;
  {
    ContentWorld persistent;
    ASSERT_TRUE(persistent.Load("Persistent"));
    levels = persistent.One<QFGameController>("Persistent")->levels;
  }
  ASSERT_GE(levels.size(), 3u);
  // Both totals carry over from one level to the next, so the order of the controller's list
  // matters when levels are added or swapped.
  size_t previousMonsters = 0;
  size_t previousTraps = 0;
  for (const std::string& level : levels) {
    SCOPED_TRACE(level);
    ContentWorld content;
    ASSERT_TRUE(content.Load(level));
    EXPECT_NE(content.world.FindObject("PlayerSpawnPoint"), nullptr);
    const Object* floor = content.world.FindObject("Floor");
    ASSERT_NE(floor, nullptr);
    // The hero and the monsters walk only where the navigation mesh reaches.
    EXPECT_NE(floor->GetComponent<NavMeshSurface>(), nullptr);
    EXPECT_FALSE(content.All<NavMeshWall>(level).empty());
    EXPECT_NE(content.One<QFCheckpoint>(level), nullptr);
    const std::vector<QFBreakable*> pots = content.All<QFBreakable>(level);
    EXPECT_FALSE(pots.empty());
    for (const QFBreakable* pot : pots) {
      SCOPED_TRACE(pot->GetObject().name);
      EXPECT_NE(pot->navmeshObstacle.Get(), nullptr);
      EXPECT_FALSE(pot->itemDrops.empty());
    }
    // Each level is at least as hard as the one before it.
    const size_t traps = content.All<QFTrap>(level).size();
    // The first level needs at least one trap, and later ones no fewer than the level before.
    // Counts of 1, 2, 2 pass, while 2, 1 fails at the second level.
    EXPECT_GE(traps, std::max<size_t>(previousTraps, 1));
    previousTraps = traps;
    EXPECT_GE(content.All<QFEnemy>(level).size(), previousMonsters);
    previousMonsters = content.All<QFEnemy>(level).size();

    const std::vector<QFEnemy*> monsters = content.All<QFEnemy>(level);
    ASSERT_FALSE(monsters.empty());
    size_t gateOpeners = 0;
    // Each monster is checked on its own, and the state names again carry its own attackAnimation
    // number. Giving a monster another attack needs a controller with the matching Start and End
    // states.
    for (const QFEnemy* monster : monsters) {
      SCOPED_TRACE(monster->GetObject().name);
      ExpectController(monster->thisAnimator.Get(),
                       {"Spawn", "EnterCombat", "Attack" + std::to_string(monster->attackAnimation) + "Start",
                        "Attack" + std::to_string(monster->attackAnimation) + "End", "Hurt", "Die"},
                       {{"MoveSpeed", ParameterType::Float}, {"MoveAnimationSpeed", ParameterType::Float}});
      EXPECT_NE(monster->thisAgent.Get(), nullptr);
      EXPECT_FALSE(monster->waypoints.empty());
      // A monster may have several colliders on its own object; one trigger among them is enough.
      // Colliders on child objects are not looked at.
      bool hasTrigger = false;
      for (const Collider* collider : monster->GetObject().GetComponents<Collider>())
        hasTrigger = hasTrigger || collider->isTrigger;
      EXPECT_TRUE(hasTrigger);
      // Adds 1 for a monster whose death actions unlock a gate. The total must be exactly 1: with
      // 0 no death would open the exit, and with 2 either death would.
      gateOpeners += BoundTo(monster->deathActions, "QFGate", "UnlockGate");
    }
    EXPECT_EQ(gateOpeners, 1u);
    const QFGate* gate = content.One<QFGate>(level);
    ASSERT_NE(gate, nullptr);
    ExpectController(gate->GetComponent<Animator>(), {"Open"}, {});
    EXPECT_EQ(Problems(content.log), "");
  }
}

}  // namespace
}  // namespace qd
