/*
 * Gives reference fields their template or path text, sending a missing library or failed load to
 * context.Fail.
 */
#include "platform/data/RefCodec.h"

namespace qd::codec {

Template* LoadTemplate(LoadContext& context, std::string_view name) {
  // Fail must leave by exception, since the lines below dereference the library.
  if (context.Templates() == nullptr)
    context.Fail("template '" + std::string(name) + "': this load has no template library");
  std::string error;
  Template* found = context.Templates()->Load(name, error);
  if (found == nullptr) context.Fail(error);
  return found;
}

std::string_view ReadRefPath(const nlohmann::json& value, LoadContext& context) {
  return ReadTagged(value, context, "ref", "{\"ref\": \"Path/From/Root\"} or null");
}

}  // namespace qd::codec
