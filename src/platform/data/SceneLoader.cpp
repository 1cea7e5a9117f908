/*
 * Turns a scene name into a file, parses it and builds its objects into the given scene. Each step
 * reports its failure through `error` and stops, so World::FinishBuild runs only after the whole
 * document was read without error. The libraries are reached through plain pointers, whether owned
 * or shared.
 */
#include "platform/data/SceneLoader.h"

#include <system_error>

#include "platform/data/AssetLibrary.h"
#include "platform/data/Json.h"
#include "platform/data/LoadContext.h"
#include "platform/data/ObjectCodec.h"
#include "platform/data/TemplateLibrary.h"

namespace qd {

// The parameter has been moved from by the time the libraries are made, hence this->contentDir.
// The template library keeps a pointer to the asset library, which is therefore made first.
SceneLoader::SceneLoader(std::filesystem::path contentDir)
    : contentDir(std::move(contentDir)),
      ownAssets(std::make_unique<AssetLibrary>(this->contentDir)),
      ownTemplates(std::make_unique<TemplateLibrary>(this->contentDir, ownAssets.get())),
      assets(ownAssets.get()),
      templates(ownTemplates.get()) {}

SceneLoader::SceneLoader(std::filesystem::path contentDir, AssetLibrary& assets, TemplateLibrary& templates)
    : contentDir(std::move(contentDir)), assets(&assets), templates(&templates) {}

// Defined here because the header only forward-declares the libraries the unique_ptrs delete.
SceneLoader::~SceneLoader() = default;

World::SceneBuilder SceneLoader::Builder() {
  return [this](World& world, Scene& scene, const std::string& name, std::string& error) {
    return Build(world, scene, name, error);
  };
}

bool SceneLoader::Build(World& world, Scene& scene, const std::string& name, std::string& error) {
  if (!World::IsValidSceneName(name)) {
    error = "bad scene name '" + name + "': a scene name may hold only letters, digits, '_' and '-'";
    return false;
  }
  const std::string label = "scenes/" + name + ".scene.json";
  const std::filesystem::path file = contentDir / label;
  std::error_code missing;
  if (!std::filesystem::is_regular_file(file, missing)) {
    error = label + ": no such scene file";
    return false;
  }
  nlohmann::json document;
  try {
    document = Json::Parse(Json::ReadFile(file), label);
  } catch (const JsonError& e) {
    // An error without a line number gets the label put in front.
    error = e.Line() > 0 ? e.what() : label + ": " + e.Reason();
    return false;
  }

  LoadContext context(world, scene, assets, templates);
  // The context is handed the label's address, so label must outlive it.
  context.SetPlace({&label, LoadContext::noNode, {}, false});
  error = context.Build([&] { ObjectCodec::ReadScene(document, context); });
  if (!error.empty()) return false;
  world.FinishBuild(context.Roots());
  return true;
}

}  // namespace qd
