/*
 * Copies a parsed template tree into a live scene. Instantiate reads the tree through a
 * LoadContext of its own, places the new root, and only then lets the world finish the objects.
 */
#include "platform/data/Template.h"

#include <exception>

#include "platform/core/World.h"
#include "platform/data/LoadContext.h"
#include "platform/data/ObjectCodec.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/log/LogStream.h"
#include "platform/log/OperationScope.h"

namespace qd {

Template::Template(std::string name, std::string label, nlohmann::json tree, TemplateLibrary& library)
    : name(std::move(name)), tree(std::move(tree)), library(&library) {
  // An inherited member, so it cannot go in the initialiser list.
  path = std::move(label);
}

Object* Instantiate(const Template& original, Component& maker, Vector3 position, Quaternion rotation,
                    Transform* parent) {
  World& world = maker.GetWorld();
  // A given parent decides the scene, even when the maker lives in another one.
  Scene& scene = parent != nullptr ? parent->GetObject().GetScene() : maker.GetObject().GetScene();
  TemplateLibrary& library = original.Library();
  LoadContext context(world, scene, library.Assets(), &library);
  context.SetPlace({&original.path, LoadContext::noNode, {}, false});
  Object* root = nullptr;
  const std::string error = context.Build([&] { root = ObjectCodec::ReadTemplate(original, parent, context); });
  if (!error.empty()) {
    LogStream::Instance().Write("Template '" + original.Name() + "' cannot be copied: " + error,
                                OperationScope::CurrentStackTrace(), LogType::Error);
    return nullptr;
  }
  // Set before FinishBuild so that creation work already sees the final position and rotation.
  root->GetTransform().SetPosition(position);
  root->GetTransform().SetRotation(rotation);
  world.FinishBuild({root});
  return root;
}

}  // namespace qd
