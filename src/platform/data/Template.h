#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/data/Asset.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qd {

class Component;
class Object;
class TemplateLibrary;
class Transform;

// An object tree from content/templates/<Name>.json that can be copied at run time. Its
// entry has the form of one scene object; references inside it are paths from its own root
// ("" being the root itself). `path` is the file's label, "templates/<Name>.json".
class Template : public Asset {
 public:
  Template(std::string name, std::string label, nlohmann::json tree, TemplateLibrary& library);

  const std::string& Name() const { return name; }
  const nlohmann::json& Tree() const { return tree; }
  TemplateLibrary& Library() const { return *library; }

 private:
  std::string name;
  nlohmann::json tree;
  TemplateLibrary* library;
};

// A copy of `original` at `position` [world units] and `rotation` (world space). It belongs to
// the scene of `maker`, or to the scene of `parent` when one is given, and gets its creation
// work (Awake, OnEnable) inside this call. A template that cannot be built writes one error to
// the log stream and gives null.
Object* Instantiate(const Template& original, Component& maker, Vector3 position, Quaternion rotation,
                    Transform* parent = nullptr);

}  // namespace qd
