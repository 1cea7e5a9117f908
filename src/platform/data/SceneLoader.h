#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/World.h"

namespace qd {

class AssetLibrary;
class TemplateLibrary;

// Builds scenes from content/scenes/<name>.scene.json (see ObjectCodec for the entries).
// A load is all or nothing: any fault discards every object made so far, runs no hook, and
// gives one line naming the file, the object path and the field:
//   scenes/Level1.scene.json: object 'Canvas/Panel/Coins': QFGameController.coins: expected an integer, got "ten"
class SceneLoader {
 public:
  // With libraries of its own.
  explicit SceneLoader(std::filesystem::path contentDir);
  // With libraries shared with the rest of the game; they must outlive the loader.
  SceneLoader(std::filesystem::path contentDir, AssetLibrary& assets, TemplateLibrary& templates);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // For World::SetSceneBuilder. Objects are created, then references resolved, then creation
  // work runs in file order.
  bool Build(World& world, Scene& scene, const std::string& name, std::string& error);
  // A builder that calls Build on this loader, which must outlive the world's use of it.
  World::SceneBuilder Builder();

  AssetLibrary& Assets() { return *assets; }
  TemplateLibrary& Templates() { return *templates; }
  const std::filesystem::path& ContentDir() const { return contentDir; }

 private:
  std::filesystem::path contentDir;
  std::unique_ptr<AssetLibrary> ownAssets;
  std::unique_ptr<TemplateLibrary> ownTemplates;
  AssetLibrary* assets;
  TemplateLibrary* templates;
};

}  // namespace qd
