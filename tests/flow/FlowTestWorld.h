/*
 * Builds a small running game for the flow tests: a world with stored preferences and services,
 * one persistent scene, and levels made on demand from short descriptions. A test first changes
 * the levels, their contents, the preferences or the configure callback, then calls Launch and
 * steps frames. When the world loads a scene it calls back into Build, which either wires up the
 * persistent objects and fills the Ref members, or creates a level from its entry in
 * levelContents. Analytics events are copied into a list as they arrive, so tests can check their
 * order and parameters afterwards. The Ref members point at nothing useful until the first frame
 * after Launch has built the persistent scene.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analytics/EventManager.h"
#include "common/GameTypes.h"
#include "common/Recorder.h"
#include "common/TempFolder.h"
#include "flow/QFGameController.h"
#include "flow/QFLevelIcon.h"
#include "flow/QFLevelProgression.h"
#include "hero/KRCameraFollow.h"
#include "hero/KRJoystick.h"
#include "hero/KRPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/data/PrefsStore.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/services/Services.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/QFUIManager.h"
#include "world/QFCheckpoint.h"
#include "world/QFEnemy.h"

namespace qd::test {

// What a level scene holds.
struct LevelContent {
  // When false the level has no "PlayerSpawnPoint" object at all, and `spawn` goes unused.
  bool spawnPoint = true;
  Vector3 spawn{0, 0, 0};
  int enemies = 0;
  bool checkpoint = false;
};

// The persistent scene of the game in miniature (controller, hero with joystick and agent,
// camera rig, interface manager, analytics logger, screens) plus level scenes built in code.
// Scenes build through the world's scene builder, so loads follow the frame order.
class FlowTestWorld {
 public:
  // Holds copies of the name and parameters, so an event can still be inspected long after it was
  // sent.
  struct Event {
    std::string name;
    AppEventsService::Params params;
  };

  // Copied into the controller when the persistent scene is built, so changes made after that do
  // not reach it. A name outside the three defaults also needs an entry in levelContents, or its
  // scene fails to build.
  std::vector<std::string> levels{"Level0", "Level1", "Level2"};
  int32_t repeatFromLevel = 1;
  // Keyed by scene name and read each time a level is built, so a change shows at that level's
  // next load.
  std::map<std::string, LevelContent> levelContents;
  // Runs on the persistent objects before their creation work (scene values).
  std::function<void(FlowTestWorld&)> configure;

  // Declaration order matters from here on: the preferences file lies inside this folder and the
  // services take the world, so each must be constructed before its user. Destruction runs the
  // other way, and the folder outlives the preferences store.
  TempFolder data;
  World world;
  PrefsStore prefs{data.path / "prefs.json"};
  Services services{world};
  // In order of arrival since construction. Tests may clear it to look only at what follows.
  std::vector<Event> events;

  Ref<QFGameController> controller;
  Ref<KRPlayer> hero;
  Ref<KRJoystick> joystick;
  Ref<NavMeshAgent> agent;
  Ref<Animator> heroAnimator;
  Ref<Animator> rankBadge;
  Ref<KRCameraFollow> camera;
  Ref<Animator> cameraAnimator;
  Ref<QFUIManager> ui;
  Ref<Animator> crossFade;
  Ref<Text> coinsText;
  Ref<Animator> coinsAnimator;
  Ref<Object> levelComplete;
  Ref<Animator> levelCompleteAnimator;
  Ref<Object> gameOver;
  Ref<Object> pauseButton;

  FlowTestWorld() {
    RegisterTypesOnce();
    services.prefs = &prefs;
    // Every default level starts with a spawn point and nothing else. The three spawn positions
    // below differ, so the hero's position alone tells which level it was placed in.
    for (const std::string& name : levels) levelContents[name] = LevelContent{};
    levelContents["Level0"].spawn = {1, 0, 2};
    levelContents["Level1"].spawn = {3, 0, 4};
    levelContents["Level2"].spawn = {5, 0, 6};
    // The listener and the scene builder capture `this`, so the object must stay at one address
    // for its whole life. An event sent without parameters is stored with an empty list.
    services.AppEvents().AddListener([this](const std::string& name, const AppEventsService::Params* params) {
      events.push_back({name, params != nullptr ? *params : AppEventsService::Params{}});
    });
    world.SetSceneBuilder([this](World& w, Scene& scene, const std::string& name, std::string& error) {
      return Build(w, scene, name, error);
    });
  }

  // Loads the persistent scene; it is built at the start of the next frame.
  void Launch() { world.LoadSceneAdditive("Persistent"); }
  // The `test::` qualifier is needed because this member hides the free function of the same name.
  void Step(int frames = 1) { test::Step(world, frames); }

  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const Event& e : events) names.push_back(e.name);
    return names;
  }
  // The value of one parameter of the last event of that name ("" when none).
  std::string LastParam(const std::string& event, const std::string& param) const {
    // Searches from the newest event back. If the newest event of that name lacks the parameter,
    // the search goes on to older ones.
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->name == event)
        for (const auto& [key, value] : it->params)
          if (key == param) return value;
    return {};
  }
  size_t CountEvents(const std::string& name) const {
    size_t n = 0;
    for (const Event& e : events) n += e.name == name;
    return n;
  }

  Object* Find(const std::string& name) const { return world.FindObject(name); }
  bool IsLoaded(const std::string& scene) const { return world.FindScene(scene) != nullptr; }
  // The whole entry must match, action and argument together, as in "Play:FadeIn" or
  // "SetBool:IsDead=false".
  static size_t Count(const Animator& animator, const std::string& what) {
    size_t n = 0;
    for (const auto& entry : animator.history) n += entry.what == what;
    return n;
  }

 private:
  template <class T>
  static T* Add(Object* object) {
    return object->AddComponent<T>();
  }

  // Each BeginBuild is closed on every path, by FinishBuild with the collected roots or by
  // DiscardBuild for an unknown name. In the latter case the error text and false tell the world
  // that the load failed.
  bool Build(World& w, Scene& scene, const std::string& name, std::string& error) {
    std::vector<Object*> roots;
    w.BeginBuild();
    if (name == "Persistent") {
      BuildPersistent(w, scene, roots);
    } else if (auto content = levelContents.find(name); content != levelContents.end()) {
      BuildLevel(w, scene, content->second, roots);
    } else {
      w.DiscardBuild(roots);
      error = "no test scene named " + name;
      return false;
    }
    w.FinishBuild(roots);
    return true;
  }

  // Creates an object without a parent and records it for FinishBuild. Objects given a parent are
  // not recorded, as they hang below a root.
  Object* Root(World& w, Scene& scene, std::vector<Object*>& roots, const std::string& name) {
    roots.push_back(w.CreateObject(name, &scene));
    return roots.back();
  }

  void BuildPersistent(World& w, Scene& scene, std::vector<Object*>& roots) {
    // Objects that others find in their creation work come first.
    Object* stick = Root(w, scene, roots, "Joystick");
    joystick = Add<KRJoystick>(stick);
    Object* stickCanvas = w.CreateObject("JoystickCanvas", &scene, &stick->GetTransform());
    joystick->joystickcanvas = Add<Canvas>(stickCanvas);

    Object* heroObject = Root(w, scene, roots, "Hero");
    heroAnimator = Add<Animator>(heroObject);
    agent = Add<NavMeshAgent>(heroObject);
    hero = Add<KRPlayer>(heroObject);
    hero->thisAnimator = heroAnimator;
    Object* badge = Root(w, scene, roots, "RankUpBadge");
    rankBadge = Add<Animator>(badge);
    hero->rankUpObject = rankBadge;
    Object* base = w.CreateObject("Base", &scene, &badge->GetTransform());
    Object* icon = w.CreateObject("Icon", &scene, &base->GetTransform());
    Add<Text>(w.CreateObject("Text", &scene, &icon->GetTransform()));

    Object* rig = Root(w, scene, roots, "CameraRig");
    cameraAnimator = Add<Animator>(rig);
    camera = Add<KRCameraFollow>(rig);
    camera->cameraAnimator = cameraAnimator;

    Object* uiObject = Root(w, scene, roots, "Interface");
    ui = Add<QFUIManager>(uiObject);
    ui->dragToMoveText = w.CreateObject("DragToMove", &scene, &uiObject->GetTransform());

    Object* fade = Root(w, scene, roots, "CrossFade");
    crossFade = Add<Animator>(fade);
    Object* coinsObject = Root(w, scene, roots, "Coins");
    coinsText = Add<Text>(coinsObject);
    coinsAnimator = Add<Animator>(coinsObject);

    Object* complete = Root(w, scene, roots, "LevelComplete");
    // Left active, unlike the game over screen below, so each launch starts with this screen
    // showing and the controller has to put it away.
    levelComplete = complete;
    levelCompleteAnimator = Add<Animator>(complete);
    Object* victory = w.CreateObject("Victory", &scene, &complete->GetTransform());
    Object* stats = w.CreateObject("Stats", &scene, &victory->GetTransform());
    // The names form paths such as "Victory/Stats/StatKills/Text", by which tests look up the
    // labels.
    for (const char* stat : {"StatAnswers", "StatKills", "StatCoins"}) {
      Object* row = w.CreateObject(stat, &scene, &stats->GetTransform());
      Add<Text>(w.CreateObject("Text", &scene, &row->GetTransform()));
    }
    Object* over = Root(w, scene, roots, "GameOver");
    over->SetActive(false);
    gameOver = over;
    pauseButton = Root(w, scene, roots, "PauseButton");

    Add<EventManager>(Root(w, scene, roots, "Analytics"));

    // Created last, once every object it is handed below exists.
    Object* controllerObject = Root(w, scene, roots, "GameController");
    controller = Add<QFGameController>(controllerObject);
    controller->levels = levels;
    controller->repeatFromLevel = repeatFromLevel;
    controller->crossFade = crossFade;
    controller->coinsText = coinsText;
    controller->coinsAnimator = coinsAnimator;
    controller->levelCompleteObject = levelComplete;
    controller->gameOverObject = gameOver;
    controller->pauseButton = pauseButton;
    // Runs after all the wiring, so the callback finds every Ref filled and can replace any value
    // set above.
    if (configure) configure(*this);
  }

  void BuildLevel(World& w, Scene& scene, const LevelContent& level, std::vector<Object*>& roots) {
    if (level.spawnPoint) Root(w, scene, roots, "PlayerSpawnPoint")->GetTransform().SetPosition(level.spawn);
    // Numbered from 0, so two enemies are "Enemy0" and "Enemy1".
    for (int i = 0; i < level.enemies; ++i) Add<QFEnemy>(Root(w, scene, roots, "Enemy" + std::to_string(i)));
    if (level.checkpoint) Add<QFCheckpoint>(Root(w, scene, roots, "Checkpoint"));
  }
};

}  // namespace qd::test
