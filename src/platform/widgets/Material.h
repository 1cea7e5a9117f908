#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/data/Asset.h"
#include "platform/math/Color.h"

namespace qd {

// What a shader reads: named float and colour properties ("_Size", "_Color"). Shared by every
// image that uses it; an image that needs its own copy asks for its material instance.
class Material : public Asset {
 public:
  // Setting a property that does not exist yet adds it.
  void SetFloat(std::string_view name, float value);
  void SetColor(std::string_view name, const Color& value);
  // 0 and transparent black for properties it does not have.
  float GetFloat(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  bool HasProperty(std::string_view name) const;

  // A copy with the same properties and path, owned by the caller.
  std::unique_ptr<Material> Clone() const;

  // Reads {"floats": {"_Size": 0}, "colors": {"_Color": [1, 1, 1, 1]}}; throws an exception whose
  // message is one line naming the file and the place. For AssetLibrary::RegisterLoader<Material>.
  static std::unique_ptr<Material> Load(const std::filesystem::path& file);

 private:
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, Color, std::less<>> colors;
};

}  // namespace qd
