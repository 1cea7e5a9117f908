#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Recorder.h"
#include "platform/data/TypeBuilder.h"

// Small component and asset classes that use every kind of field the data layer reads.
namespace qd::test {

enum class DTMood : int32_t { Calm = 0, Angry = 1 };
enum class DTSize : uint8_t { Small = 0, Big = 1 };

struct DTSoundSet {
  std::string name;
  float volume = 1;
  std::vector<int32_t> picks;
  Ref<Object> source;
  static void Reflect(RecordBuilder<DTSoundSet>& fields) {
    fields.Field("name", &DTSoundSet::name)
        .Field("volume", &DTSoundSet::volume)
        .Field("picks", &DTSoundSet::picks)
        .Field("source", &DTSoundSet::source);
  }
};

class DTTextAsset : public Asset {
 public:
  std::string text;
};

class DTGate;

// Records "<object>.Awake" (with "+target" when its target reference is already live) into `log`.
class DTProbe : public Component {
 public:
  static inline CallLog* log = nullptr;

  int32_t count = 0;
  float speed = 0;
  bool on = false;
  std::string title;
  DTMood mood = DTMood::Calm;
  DTSize size = DTSize::Small;
  Vector2 offset;
  Color tint;
  Quaternion facing;
  Ref<Object> target;
  Ref<DTGate> gate;
  std::vector<Ref<DTGate>> gates;
  std::vector<DTSoundSet> sounds;
  std::vector<bool> flags;
  EventList onHit;
  Ref<Template> drop;
  Ref<DTTextAsset> icon;

  void Awake() override {
    if (log) log->Add(GetObject().name + ".Awake" + (target ? "+target" : ""));
  }
  static void Register();
};

class DTGate : public Component {
 public:
  std::vector<std::string> calls;
  int32_t level = 0;

  void Unlock() { calls.push_back("Unlock"); }
  void SetLevel(int value) { calls.push_back("SetLevel " + std::to_string(value)); }
  void SetSpeed(float value) { calls.push_back("SetSpeed " + std::to_string(value)); }
  void SetOpen(bool value) { calls.push_back(value ? "SetOpen true" : "SetOpen false"); }
  int Label(const std::string& text) {
    calls.push_back("Label " + text);
    return 1;
  }
  void Take(DTProbe* probe) { calls.push_back(probe ? "Take " + probe->GetObject().name : "Take null"); }
  void Follow(Ref<Object> object) const { (void)object; }
  void Fail() { throw std::out_of_range("gate index"); }
  static void Register();
};

// Registers the classes above (any number of times).
void RegisterDataTestTypes();

// Content of tests/fixtures/data/content copied to a fresh folder, so cases can add files.
class ScratchContent {
 public:
  ScratchContent();
  ~ScratchContent();
  ScratchContent(const ScratchContent&) = delete;
  ScratchContent& operator=(const ScratchContent&) = delete;
  const std::filesystem::path& Dir() const { return dir; }
  void Write(const std::string& relativePath, const std::string& text) const;

 private:
  std::filesystem::path dir;
};

}  // namespace qd::test
