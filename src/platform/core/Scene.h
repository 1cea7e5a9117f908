#pragma once
#include <cstdint>
#include <string>

namespace qd {

// A loaded scene: a name and the objects that belong to it (held by the world).
class Scene {
 public:
  Scene(std::string name, uint32_t id) : name(std::move(name)), id(id) {}
  const std::string& Name() const { return name; }
  uint32_t Id() const { return id; }
  bool IsLoaded() const { return loaded; }

 private:
  friend class World;
  std::string name;
  uint32_t id;
  bool loaded = false;
  bool unloadQueued = false;
};

}  // namespace qd
