/*
 * Holds named numbers and colours in two separate tables and fills them from a JSON file. Load
 * checks the file's outer shape, then adds each property through the setters; malformed content
 * throws, so a caller never gets a half-filled material.
 */
#include "platform/widgets/Material.h"

#include <stdexcept>

#include "platform/data/Json.h"

namespace qd {

void Material::SetFloat(std::string_view name, float value) {
  // Overwrites in place, so a std::string is built only for a new name.
  if (auto it = floats.find(name); it != floats.end())
    it->second = value;
  else
    floats.emplace(std::string(name), value);
}

void Material::SetColor(std::string_view name, const Color& value) {
  if (auto it = colors.find(name); it != colors.end())
    it->second = value;
  else
    colors.emplace(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
  auto it = floats.find(name);
  // A missing name reads as 0; HasProperty tells it from a stored 0.
  return it != floats.end() ? it->second : 0.0f;
}

Color Material::GetColor(std::string_view name) const {
  auto it = colors.find(name);
  return it != colors.end() ? it->second : Color::Clear();
}

bool Material::HasProperty(std::string_view name) const { return floats.count(name) != 0 || colors.count(name) != 0; }

// The tables are copied by value, so later changes to either material do not show in the other.
std::unique_ptr<Material> Material::Clone() const {
  auto copy = std::make_unique<Material>();
  copy->path = path;
  copy->floats = floats;
  copy->colors = colors;
  return copy;
}

std::unique_ptr<Material> Material::Load(const std::filesystem::path& file) {
  const nlohmann::json doc = Json::ParseFile(file);
  const std::string name = file.string();
  // Throws on every call, so the code after a check can rely on what was checked.
  auto fail = [&](const std::string& where, const std::string& reason) {
    throw std::runtime_error(name + ": " + where + ": " + reason);
  };
  if (!doc.is_object()) fail("top level", "expected an object");
  auto material = std::make_unique<Material>();
  // Checks both sections before reading either, so the loops below can take their values to be
  // objects.
  for (const auto& [key, value] : doc.items()) {
    if (key != "floats" && key != "colors") fail(key, "unknown key (expected \"floats\" or \"colors\")");
    if (!value.is_object()) fail(key, "expected an object of named properties");
  }
  if (auto it = doc.find("floats"); it != doc.end())
    for (const auto& [prop, value] : it->items()) {
      if (!value.is_number()) fail("floats." + prop, "expected a number");
      material->SetFloat(prop, value.get<float>());
    }
  if (auto it = doc.find("colors"); it != doc.end())
    for (const auto& [prop, value] : it->items()) {
      if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        fail("colors." + prop, "expected [r, g, b] or [r, g, b, a]");
      // Alpha starts at 1 for colours given with three numbers: [1, 0, 0] becomes {1, 0, 0, 1}.
      float c[4] = {0, 0, 0, 1};
      for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) fail("colors." + prop, "expected numbers");
        c[i] = value[i].get<float>();
      }
      material->SetColor(prop, {c[0], c[1], c[2], c[3]});
    }
  return material;
}

}  // namespace qd
