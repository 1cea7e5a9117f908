// Scenes: any bytes as the game's first scene either build, run their creation work and play a
// second of frames (with the levels it loads), or stop with one line; every log line is one.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzContent.h"
#include "app/GameSession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path content = qd::fuzz::ContentWith("scenes/Persistent.scene.json");
  static const std::filesystem::path dataDir = qd::fuzz::ScratchFolder("scene-data");
  const qd::fuzz::LogLines logLines;
  qd::fuzz::WriteFile(content / "scenes/Persistent.scene.json",
                      std::string_view(reinterpret_cast<const char*>(data), size));
  std::filesystem::remove_all(dataDir);

  qd::GameSession session(qd::Options::Parse(
      {"--headless", "--content", content.string(), "--data", dataDir.string(), "--seconds", "1"}, content.string()));
  std::ostringstream err;
  if (!session.ReadInputs(err)) qd::fuzz::Broken("the game's own inputs did not read: " + err.str());
  session.MakeWorld();
  session.StartServices();
  if (session.LoadFirstScene(err)) {
    session.AddPlayers();
    for (int frame = 0; frame < 60; ++frame) session.Step(1.0f / 60);
  }
  session.Finish(err, 0);
  std::istringstream lines(err.str());
  for (std::string line; std::getline(lines, line);) qd::fuzz::RequireOneLine(line, "error");
  return 0;
}
