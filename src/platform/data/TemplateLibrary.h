#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/NameMap.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/Template.h"

namespace qd {

class AssetLibrary;

// Reads content/templates/<Name>.json once and keeps it for the library's lifetime.
class TemplateLibrary {
 public:
  // Assets referenced inside templates load through `assets` (may be null: then they fail).
  explicit TemplateLibrary(std::filesystem::path contentDir, AssetLibrary* assets = nullptr);
  ~TemplateLibrary();
  TemplateLibrary(const TemplateLibrary&) = delete;
  TemplateLibrary& operator=(const TemplateLibrary&) = delete;

  // The template named `name` ("Coin", or "Pickups/Coin" in a subfolder), or null with `error`
  // set to one line naming the file.
  Template* Load(std::string_view name, std::string& error);

  AssetLibrary* Assets() const { return assets; }
  void SetAssets(AssetLibrary* library) { assets = library; }
  const std::filesystem::path& ContentDir() const { return contentDir; }

 private:
  std::filesystem::path contentDir;
  AssetLibrary* assets;
  NameMap<std::unique_ptr<Template>> loaded;
};

}  // namespace qd
