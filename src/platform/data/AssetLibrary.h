#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/core/NameMap.h"
#include "platform/data/Asset.h"

namespace qd {

// Loads assets by kind and path inside the content folder, once per kind and path. Each
// asset kind registers how its files are read.
class AssetLibrary {
 public:
  // Reads content/<path> into an asset; throws (std::exception) or returns null when it cannot.
  template <class A>
  using Loader = std::function<std::unique_ptr<A>(const std::filesystem::path& file)>;

  explicit AssetLibrary(std::filesystem::path contentDir);
  ~AssetLibrary();
  AssetLibrary(const AssetLibrary&) = delete;
  AssetLibrary& operator=(const AssetLibrary&) = delete;

  // A second loader for the same kind replaces the first (assets already loaded stay).
  template <class A>
  void RegisterLoader(Loader<A> loader);

  // The asset of kind A at `path`, or null with `error` set to one line naming the path.
  template <class A>
  A* Load(std::string_view path, std::string& error);

  const std::filesystem::path& ContentDir() const { return contentDir; }

  // True for a relative path that stays inside the content folder: not empty, not absolute,
  // no ".." step.
  static bool IsContentPath(std::string_view path);

 private:
  struct Kind {
    std::function<std::unique_ptr<Asset>(const std::filesystem::path&)> load;
    NameMap<std::unique_ptr<Asset>> loaded;
  };

  void SetLoader(std::type_index kind, std::function<std::unique_ptr<Asset>(const std::filesystem::path&)> load);
  Asset* LoadKind(std::type_index kind, std::string_view path, std::string& error);

  std::filesystem::path contentDir;
  std::unordered_map<std::type_index, Kind> kinds;
};

template <class A>
void AssetLibrary::RegisterLoader(Loader<A> loader) {
  static_assert(std::is_base_of_v<Asset, A>, "asset kinds derive from Asset");
  SetLoader(typeid(A), [loader = std::move(loader)](const std::filesystem::path& file) -> std::unique_ptr<Asset> {
    return loader(file);
  });
}

template <class A>
A* AssetLibrary::Load(std::string_view path, std::string& error) {
  static_assert(std::is_base_of_v<Asset, A>, "asset kinds derive from Asset");
  // The loader registered for A made it, so it is an A.
  return static_cast<A*>(LoadKind(typeid(A), path, error));
}

}  // namespace qd
