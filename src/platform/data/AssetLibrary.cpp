/*
 * Loads assets on demand and keeps them for the life of the library. LoadKind checks the path
 * text, picks the loader set for the asset kind, and returns the cached asset or reads the file.
 * Failures come back as null with a message in error, including exceptions a loader throws. The
 * library owns the assets, so callers receive plain pointers.
 */
#include "platform/data/AssetLibrary.h"

#include <cstdlib>
#include <exception>
#include <system_error>

#include "platform/data/LoadContext.h"
#include "platform/log/TypeNames.h"
#include "platform/math/TextFormat.h"

namespace qd {

namespace {

std::string KindName(std::type_index kind) { return TypeNames::Short(kind.name()); }

}  // namespace

AssetLibrary::AssetLibrary(std::filesystem::path contentDir) : contentDir(std::move(contentDir)) {}

AssetLibrary::~AssetLibrary() = default;

void AssetLibrary::SetLoader(std::type_index kind,
                             std::function<std::unique_ptr<Asset>(const std::filesystem::path&)> load) {
  kinds[kind].load = std::move(load);
}

bool AssetLibrary::IsContentPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
  size_t start = 0;
  // Compares whole parts between slashes: "a/../b" is refused, while "a..b/c" passes. The <= lets
  // an empty last part, as in "a/", go through the loop before it ends.
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

Asset* AssetLibrary::LoadKind(std::type_index kind, std::string_view path, std::string& error) {
  const std::string quoted = "asset '" + TextFormat::Shown(path, 120) + "'";
  if (!IsContentPath(path)) {
    error = quoted + " is outside the content folder (give a relative path without \"..\")";
    return nullptr;
  }
  auto found = kinds.find(kind);
  if (found == kinds.end() || !found->second.load) {
    error = quoted + ": no loader for " + KindName(kind) + " assets";
    return nullptr;
  }
  Kind& entry = found->second;
  // The cache is per kind and keyed by the path as written, so "a/b" and "a//b" are loaded
  // separately.
  if (auto cached = entry.loaded.find(path); cached != entry.loaded.end()) return cached->second.get();

  const std::filesystem::path file = contentDir / std::filesystem::path(path);
  std::error_code missing;
  // This overload reports trouble through the error code instead of throwing; a path that cannot
  // be examined counts as not found.
  if (!std::filesystem::exists(file, missing)) {
    error = quoted + " not found";
    return nullptr;
  }
  std::unique_ptr<Asset> asset;
  try {
    asset = entry.load(file);
  } catch (const std::exception& e) {
    error = quoted + " cannot be loaded: " + e.what();
    return nullptr;
  } catch (...) {
    error = quoted + " cannot be loaded";
    return nullptr;
  }
  if (!asset) {
    error = quoted + " cannot be loaded as " + KindName(kind);
    return nullptr;
  }
  asset->path = std::string(path);
  // Taken before the move below empties asset. Failures return earlier and are not cached, so the
  // next request tries the file again.
  Asset* result = asset.get();
  entry.loaded.emplace(std::string(path), std::move(asset));
  return result;
}

}  // namespace qd
