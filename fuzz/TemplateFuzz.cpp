// Templates: any bytes as a template give a copy that gets its creation work and a few frames,
// or one error line.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzContent.h"
#include "flow/RegisterGameTypes.h"
#include "platform/EngineTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path content = qd::fuzz::ContentWith("templates/Coin.json");
  // The comma expression registers the game's types and then yields true, so the static's
  // initializer does it once per process however many inputs follow.
  static const bool registered = (qd::RegisterGameTypes(), true);
  static_cast<void>(registered);
  const qd::fuzz::LogLines logLines;
  qd::fuzz::WriteFile(content / "templates/Coin.json", std::string_view(reinterpret_cast<const char*>(data), size));

  // Both libraries are made anew for each input, so nothing held from the previous Coin.json can
  // stand in for this one. They are declared before the world and therefore outlive the copies in
  // it.
  qd::AssetLibrary assets(content);
  qd::RegisterEngineAssetLoaders(assets);
  qd::TemplateLibrary templates(content, &assets);
  std::string error;
  const qd::Template* original = templates.Load("Coin", error);
  if (original == nullptr) {
    qd::fuzz::RequireOneLine(error, "error");
    return 0;
  }
  qd::World world;
  qd::Component* maker = world.CreateObject("Maker")->AddComponent<qd::AudioSource>();
  // The second copy is made from the same template after the first has run ten frames, so a copy
  // that altered its original could show here.
  for (int copy = 0; copy < 2; ++copy) {
    qd::Instantiate(*original, *maker, {1, 0, 1}, qd::Quaternion::Identity());
    for (int frame = 0; frame < 10; ++frame) world.Frame(1.0f / 60);
  }
  return 0;
}
