#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace qd {

// The content folder's game.json: {"format":1,"firstScene":"<scene name>","settings":{...}}.
// Settings may hold secrets (the attribution app token): they are handed to services, never
// logged or journaled.
class GameConfig {
 public:
  // Content that cannot be played; what() is one line naming the file (and place, for JSON).
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  static constexpr int currentFormat = 1;

  std::filesystem::path contentDir;
  std::string firstScene;
  nlohmann::json settings = nlohmann::json::object();

  // Reads <contentDir>/game.json and checks that the first scene has a file. Throws Error.
  static GameConfig Load(const std::filesystem::path& contentDir);

  static std::filesystem::path SceneFile(const std::filesystem::path& contentDir, const std::string& scene);
};

}  // namespace qd
