/*
 * Finds templates by name, reading and parsing a file on first request and answering later ones
 * from memory. The nested entries are not checked here; they are read when a copy is made.
 */
#include "platform/data/TemplateLibrary.h"

#include <system_error>

#include "platform/data/AssetLibrary.h"
#include "platform/data/Json.h"
#include "platform/data/LoadContext.h"
#include "platform/math/TextFormat.h"

namespace qd {

TemplateLibrary::TemplateLibrary(std::filesystem::path contentDir, AssetLibrary* assets)
    : contentDir(std::move(contentDir)), assets(assets) {}

TemplateLibrary::~TemplateLibrary() = default;

Template* TemplateLibrary::Load(std::string_view name, std::string& error) {
  // Only successes are kept, so a name that failed is looked up on disk again next time.
  if (auto found = loaded.find(name); found != loaded.end()) return found->second.get();
  const std::string shown = TextFormat::Shown(name, 120);
  // Checked before the name becomes part of a file path.
  if (!AssetLibrary::IsContentPath(name)) {
    error = "template '" + shown + "' is outside the content folder (give a name without \"..\")";
    return nullptr;
  }
  std::string label = "templates/" + std::string(name) + ".json";
  const std::filesystem::path file = contentDir / label;
  std::error_code missing;
  if (!std::filesystem::is_regular_file(file, missing)) {
    error = "missing template '" + shown + "' (no templates/" + shown + ".json)";
    return nullptr;
  }
  nlohmann::json tree;
  try {
    tree = Json::Parse(Json::ReadFile(file), label);
  } catch (const JsonError& e) {
    error = e.Line() > 0 ? e.what() : label + ": " + e.Reason();
    return nullptr;
  }
  if (!tree.is_object()) {
    error = label + ": expected an object entry, got " + codec::Describe(tree);
    return nullptr;
  }
  auto made = std::make_unique<Template>(std::string(name), label, std::move(tree), *this);
  // Taken before ownership moves into the map. The template is a separate heap object, so the
  // pointer stays valid as the map grows.
  Template* result = made.get();
  loaded.emplace(std::string(name), std::move(made));
  return result;
}

}  // namespace qd
