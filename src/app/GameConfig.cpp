/*
 * Turns a content folder into a checked configuration, or throws an Error whose text names the
 * folder or file at fault. Load goes from the outside in: folder, file, JSON syntax, format
 * number, first scene, then the optional settings. SceneFile holds the one rule for where a
 * scene's file lies, and Load uses it to check that the first scene exists.
 */
#include "app/GameConfig.h"

#include <system_error>

#include "platform/core/World.h"
#include "platform/data/Json.h"

namespace qd {

GameConfig GameConfig::Load(const std::filesystem::path& contentDir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(contentDir, ec)) throw Error(contentDir.string() + ": content folder not found");
  const std::filesystem::path file = contentDir / "game.json";
  const std::string name = file.string();
  if (!std::filesystem::exists(file, ec)) throw Error(name + ": not found");

  nlohmann::json doc;
  try {
    doc = Json::ParseFile(file);
  } catch (const JsonError& e) {
    throw Error(e.what());
  }
  if (!doc.is_object()) throw Error(name + ": expected an object at the top");

  const auto format = doc.find("format");
  if (format == doc.end()) throw Error(name + ": no \"format\" member");
  // The type test comes first, so 1.0 or "1" is refused like any other format.
  if (!format->is_number_integer() || format->get<int64_t>() != currentFormat)
    throw Error(name + ": unknown \"format\" " + format->dump() + " (this build reads format 1)");

  GameConfig config;
  config.contentDir = contentDir;
  const auto first = doc.find("firstScene");
  if (first == doc.end() || !first->is_string()) throw Error(name + ": \"firstScene\" should be a scene name");
  config.firstScene = first->get<std::string>();
  // Checked before the name becomes part of a path: with no slash or dot allowed, it cannot point
  // outside the scenes folder.
  if (!World::IsValidSceneName(config.firstScene))
    throw Error(name + ": \"firstScene\" " + first->dump() + " may hold only letters, digits, '_' and '-'");
  const std::filesystem::path sceneFile = SceneFile(contentDir, config.firstScene);
  if (!std::filesystem::is_regular_file(sceneFile, ec))
    throw Error(name + ": \"firstScene\" names " + sceneFile.string() + ", which is not there");

  // Settings may be left out, and then stay the empty object; any other JSON type is an error.
  if (const auto settings = doc.find("settings"); settings != doc.end()) {
    if (!settings->is_object()) throw Error(name + ": \"settings\" should be an object");
    config.settings = *settings;
  }
  return config;
}

std::filesystem::path GameConfig::SceneFile(const std::filesystem::path& contentDir, const std::string& scene) {
  return contentDir / "scenes" / (scene + ".scene.json");
}

}  // namespace qd
