#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/GameTypes.h"
#include "common/Recorder.h"
#include "common/TempFolder.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"
#include "platform/data/PrefsStore.h"
#include "platform/services/Services.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Slider.h"
#include "ui/QFSettings.h"
#include "ui/QFSwitchToggle.h"

namespace qd::test {

// One launch of the game in miniature: a world with its services and a preference store whose
// file outlives the launch, so a relaunch reads what the last one stored. The class-wide
// settings state (listener volume, vibrations, the holder) starts fresh with every launch, as
// it does in a new process.
class SettingsTestWorld {
 public:
  struct Launch {
    explicit Launch(const std::filesystem::path& file) : prefs(file) { services.prefs = &prefs; }
    World world;
    PrefsStore prefs;
    Services services{world};
  };

  struct Switch {
    QFSwitchToggle* toggle = nullptr;
    Slider* slider = nullptr;
    CanvasGroup* tint = nullptr;
  };

  // `stored` is what the preference file holds before the first launch.
  explicit SettingsTestWorld(const std::map<std::string, int32_t>& stored = {}) {
    RegisterTypesOnce();
    {
      PrefsStore seed(File());
      for (const auto& [key, value] : stored) seed.SetInt(key, value);
    }
    Relaunch();
  }
  ~SettingsTestWorld() {
    launch.reset();
    ResetProcessState();
  }
  SettingsTestWorld(const SettingsTestWorld&) = delete;
  SettingsTestWorld& operator=(const SettingsTestWorld&) = delete;

  // Quits and starts again on the same preference file.
  void Relaunch() {
    launch.reset();
    ResetProcessState();
    launch = std::make_unique<Launch>(File());
  }

  std::filesystem::path File() const { return folder.path / "prefs.json"; }
  World& world() { return launch->world; }
  PrefsStore& prefs() { return launch->prefs; }
  Services& services() { return launch->services; }

  // Objects added between BeginScene and FinishScene get their creation work together at the
  // end, as a loading scene's do, so fields set in between are seen by it.
  void BeginScene() { world().BeginBuild(); }
  Object* Add(std::string name, Object* parent = nullptr) {
    Object* object =
        world().CreateObject(std::move(name), nullptr, parent != nullptr ? &parent->GetTransform() : nullptr);
    if (parent == nullptr) roots.push_back(object);
    return object;
  }
  void FinishScene() {
    world().FinishBuild(roots);
    roots.clear();
  }

  // A switch as the settings popup has it: a 0..1 slider with the switch, and a tint layer.
  Switch AddSwitch(QFSettings::Setting setting, const char* name = "Switch") {
    Switch made;
    Object* object = Add(name);
    made.slider = object->AddComponent<Slider>();
    made.tint = Add("Tint", object)->AddComponent<CanvasGroup>();
    made.toggle = object->AddComponent<QFSwitchToggle>();
    made.toggle->setting = setting;
    made.toggle->tintCanvasGroup = made.tint;
    return made;
  }

 private:
  static void ResetProcessState() {
    AudioListener::volume = 1;
    QFSettings::VibrationsEnabled = true;
    QFSettings::Instance.Reset();
  }

  TempFolder folder;
  std::unique_ptr<Launch> launch;
  std::vector<Object*> roots;
};

}  // namespace qd::test
