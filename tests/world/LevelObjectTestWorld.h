#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/EventManager.h"
#include "audio/QFPlaySound.h"
#include "common/Recorder.h"
#include "flow/QFGameController.h"
#include "flow/RegisterGameTypes.h"
#include "hero/KRJoystick.h"
#include "hero/KRPlayer.h"
#include "platform/EngineTypes.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/services/Services.h"
#include "platform/widgets/Slider.h"
#include "ui/QFSettings.h"
#include "ui/QFUIManager.h"
#include "ui/QFUnitInfo.h"

namespace qd::test {

inline void RegisterLevelObjectTypes() {
  static const bool done = [] {
    RegisterEngineTypes();
    RegisterGameTypes();
    return true;
  }();
  (void)done;
}

// A miniature of the persistent scene the level objects talk to, plus an empty level scene:
// the shared audio source, the joystick and the hero (a solid ball on a kinematic body, with
// its agent, animator and a sound player for the spike hurt sound), the interface manager with
// the hero's world panel, the analytics logger, and the game controller, switched off so that
// it loads no level but with a summary screen and a cross-fade to show; its only level is
// "Level", added on top once the persistent objects are there. The hero starts far from
// everything, with no invulnerability left.
struct LevelObjectTestWorld {
  struct Event {
    std::string name;
    bool hasTable = false;
    AppEventsService::Params params;
  };
  // What each load of "Level" holds: objects made in `scene`, their roots added to `roots`.
  using LevelContent = std::function<void(LevelObjectTestWorld& w, Scene& scene, std::vector<Object*>& roots)>;

  LevelContent levelContent;
  World world;
  Services services{world};
  std::vector<Event> events;
  std::unique_ptr<AudioClip> hurtClip = AudioClip::Named("hurt", 0.3f);
  AudioSource* audio = nullptr;
  KRPlayer* hero = nullptr;
  Animator* heroAnimator = nullptr;
  NavMeshAgent* agent = nullptr;
  QFUIManager* ui = nullptr;
  QFUnitInfo* panel = nullptr;
  Slider* healthBar = nullptr;
  Animator* panelFlash = nullptr;
  QFGameController* controller = nullptr;
  Object* levelComplete = nullptr;
  Animator* levelCompleteAnimator = nullptr;
  Animator* crossFade = nullptr;
  Scene* persistent = nullptr;
  Scene* level = nullptr;
  bool vibrationsBefore = QFSettings::VibrationsEnabled;

  static constexpr Vector3 heroHome{100, 0, 0};

  explicit LevelObjectTestWorld(LevelContent content = {}) : levelContent(std::move(content)) {
    RegisterLevelObjectTypes();
    // Class-wide state of other runs must not leak in.
    QFPlaySound::soundIndex = 0;
    QFSettings::VibrationsEnabled = true;
    services.AppEvents().AddListener([this](const std::string& name, const AppEventsService::Params* params) {
      events.push_back({name, params != nullptr, params != nullptr ? *params : AppEventsService::Params{}});
    });
    world.SetSceneBuilder([this](World& built, Scene& scene, const std::string& name, std::string&) {
      if (name != "Level" || !levelContent) return true;
      std::vector<Object*> roots;
      built.BeginBuild();
      levelContent(*this, scene, roots);
      built.FinishBuild(roots);
      return true;
    });
    world.LoadSceneAdditive("Persistent");
    world.ProcessSceneLoads();
    persistent = world.FindScene("Persistent");

    audio = world.CreateObject("Audio", persistent)->AddComponent<AudioSource>();
    world.CreateObject("Joystick", persistent)->AddComponent<KRJoystick>();
    Object* heroObject = world.CreateObject("Hero", persistent);
    heroObject->GetTransform().SetPosition(heroHome);
    heroObject->AddComponent<SphereCollider>()->radius = 0.5f;
    heroObject->AddComponent<Rigidbody>()->isKinematic = true;
    heroAnimator = heroObject->AddComponent<Animator>();
    agent = heroObject->AddComponent<NavMeshAgent>();
    heroObject->AddComponent<QFPlaySound>()->soundSets = {{{hurtClip.get()}}};
    hero = heroObject->AddComponent<KRPlayer>();
    hero->thisAnimator = heroAnimator;
    hero->invinsible = 0;

    Object* interface = world.CreateObject("Interface", persistent);
    Object* panelObject = world.CreateObject("PlayerInfoWorld", persistent, &interface->GetTransform());
    healthBar = world.CreateObject("Bar", persistent, &panelObject->GetTransform())->AddComponent<Slider>();
    panelFlash = panelObject->AddComponent<Animator>();
    panel = panelObject->AddComponent<QFUnitInfo>();
    panel->healthBar = healthBar;
    panel->flashAnimator = panelFlash;
    ui = interface->AddComponent<QFUIManager>();
    ui->playerInfoWorld = panel;

    world.CreateObject("Analytics", persistent)->AddComponent<EventManager>();

    levelComplete = world.CreateObject("LevelComplete", persistent);
    levelCompleteAnimator = levelComplete->AddComponent<Animator>();
    levelComplete->SetActive(false);
    crossFade = world.CreateObject("CrossFade", persistent)->AddComponent<Animator>();
    controller = world.CreateObject("GameController", persistent)->AddComponent<QFGameController>();
    controller->SetEnabled(false);
    controller->levelCompleteObject = levelComplete;
    controller->crossFade = crossFade;
    controller->levels = {"Level"};
    ui->gameController = controller;
    panel->SetInfo("Hero", nullptr, 7, 1.0f);

    world.LoadSceneAdditive("Level");
    world.ProcessSceneLoads();
    level = world.FindScene("Level");
  }

  ~LevelObjectTestWorld() { QFSettings::VibrationsEnabled = vibrationsBefore; }
  LevelObjectTestWorld(const LevelObjectTestWorld&) = delete;
  LevelObjectTestWorld& operator=(const LevelObjectTestWorld&) = delete;

  // An object of the level scene.
  Object* MakeObject(const std::string& name, Vector3 position) {
    Object* object = world.CreateObject(name, level);
    object->GetTransform().SetPosition(position);
    return object;
  }
  static SphereCollider* AddTrigger(Object* object, float radius) {
    auto* volume = object->AddComponent<SphereCollider>();
    volume->radius = radius;
    volume->isTrigger = true;
    return volume;
  }
  // A body that is not the hero (a solid ball on a kinematic body) in the level.
  Object* MakeBody(const std::string& name, Vector3 position) {
    Object* object = MakeObject(name, position);
    object->AddComponent<SphereCollider>()->radius = 0.5f;
    object->AddComponent<Rigidbody>()->isKinematic = true;
    return object;
  }

  void MoveHero(Vector3 position) { hero->GetTransform().SetPosition(position); }
  void Step(int frames = 1) { test::Step(world, frames); }
  // Steps 1/60 s frames up to and including the next one that holds a physics step.
  void StepToPhysics() {
    const double before = world.time.fixedTime;
    while (world.time.fixedTime == before) Step();
  }

  std::vector<HapticImpact> HapticList() {
    return {services.Haptics().Requests().begin(), services.Haptics().Requests().end()};
  }
  size_t Played(const std::string& clip) const {
    size_t n = 0;
    for (const auto& played : audio->PlayedLog()) n += played.clip == clip;
    return n;
  }
  size_t CountEvents(const std::string& name) const {
    size_t n = 0;
    for (const Event& e : events) n += e.name == name;
    return n;
  }
  static size_t Count(const Animator& animator, const std::string& what) {
    size_t n = 0;
    for (const auto& entry : animator.history) n += entry.what == what;
    return n;
  }
};

// Drop templates of the level-object fixtures.
inline const std::filesystem::path levelObjectContent = std::filesystem::path(QD_TEST_FIXTURES) / "world" / "pickups";

}  // namespace qd::test
