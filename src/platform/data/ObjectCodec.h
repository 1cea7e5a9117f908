#pragma once
#include <nlohmann/json.hpp>

namespace qd {

class LoadContext;
class Object;
class Template;
class Transform;

// Turns object entries of scene and template files into objects, their components and fields.
// An entry:
//   {"name": "Canvas", "active": true,
//    "transform": {"position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "QFGameController", "enabled": true, "fields": {...}}],
//    "children": [...]}
// or a template placed there: {"template": "Coin", "name": "Coin1", "transform": {...}, "active": true}.
// Everything but the name is optional. Object references are only recorded here; the caller
// resolves them once every object exists (LoadContext::ResolveRefs).
class ObjectCodec {
 public:
  // {"format": 1, "objects": [...]}: the scene's roots, in file order.
  static void ReadScene(const nlohmann::json& document, LoadContext& context);
  // A copy of a template's tree under `parent` (a root when null); its references count from
  // its own root.
  static Object* ReadTemplate(const Template& original, Transform* parent, LoadContext& context);
};

}  // namespace qd
