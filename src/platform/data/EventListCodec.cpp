/*
 * Turns a JSON list into event bindings, checking each against the type registry as it is read.
 * ReadBinding gathers the members, then resolves the component type, the operation on that type
 * and last the argument, because each step uses what the earlier ones found. The target is only
 * queued as a reference: AssignTarget gets the binding's address later, through LoadContext. A bad
 * entry ends in context.Fail.
 */
#include "platform/data/EventListCodec.h"

#include "platform/data/TypeBuilder.h"
#include "platform/math/TextFormat.h"

namespace qd {

namespace {

// The target must carry a component of exactly the bound class: that is the one Invoke calls.
bool AssignTarget(void* slot, Object& target, std::string& reason) {
  // The slot is the address that ReadBinding gave to DeferRef; the binding's type was set before
  // that.
  auto& binding = *static_cast<EventBinding*>(slot);
  for (const auto& component : target.Components())
    if (&component->Type() == binding.type) {
      binding.target = &target;
      return true;
    }
  reason = "it has no " + binding.type->name;
  return false;
}

void ReadArg(EventBinding& binding, const nlohmann::json& value, LoadContext& context) {
  LoadContext::FieldScope at(context, "arg");
  const TypeInfo& type = *binding.type;
  const OperationInfo& op = *binding.operation;
  // The index picks the reader: 1 bool, 2 int, 3 float, 4 string. Anything higher goes to the
  // operation's own reader, if it has one. Fail does not return, so case 0 never runs on into case
  // 1.
  switch (op.argIndex) {
    case 0:
      context.Fail(type.name + "." + op.name + " takes no argument");
    case 1:
      binding.arg = codec::ReadBool(value, context);
      return;
    case 2:
      binding.arg = codec::ReadInt(value, context);
      return;
    case 3:
      binding.arg = codec::ReadFloat(value, context);
      return;
    case 4: {
      std::string text;
      codec::ReadString(text, value, context);
      binding.arg = std::move(text);
      return;
    }
    default:
      if (auto reader = op.readRefArg) {
        reader(binding.arg, value, context);
        return;
      }
      context.Fail(type.name + "." + op.name + " takes an argument that a file cannot give");
  }
}

void ReadBinding(EventBinding& binding, const nlohmann::json& value, LoadContext& context) {
  if (!value.is_object()) codec::Expected(context, "a binding {\"target\", \"component\", \"operation\"}", value);
  const nlohmann::json* target = nullptr;
  const nlohmann::json* component = nullptr;
  const nlohmann::json* operation = nullptr;
  const nlohmann::json* arg = nullptr;
  // Members may come in any order, so they are collected here and read below. An unknown key fails
  // at once, so a misspelt one is not silently ignored.
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& key = it.key();
    if (key == "target") {
      target = &it.value();
    } else if (key == "component") {
      component = &it.value();
    } else if (key == "operation") {
      operation = &it.value();
    } else if (key == "arg") {
      arg = &it.value();
    } else {
      LoadContext::FieldScope at(context, key);
      context.Fail("unknown member");
    }
  }
  if (target == nullptr) context.Fail("missing \"target\"");
  if (component == nullptr) context.Fail("missing \"component\"");
  if (operation == nullptr) context.Fail("missing \"operation\"");
  {
    LoadContext::FieldScope at(context, "component");
    if (!component->is_string()) codec::Expected(context, "a component type name", *component);
    const std::string& name = component->get_ref<const std::string&>();
    binding.type = TypeRegistry::Instance().Find(name);
    if (binding.type == nullptr) context.Fail("unknown component type '" + TextFormat::Shown(name, 80) + "'");
  }
  {
    LoadContext::FieldScope at(context, "operation");
    if (!operation->is_string()) codec::Expected(context, "an operation name", *operation);
    const std::string& name = operation->get_ref<const std::string&>();
    binding.operation = binding.type->FindOperation(name);
    if (binding.operation == nullptr)
      context.Fail(binding.type->name + " has no operation '" + TextFormat::Shown(name, 80) + "'");
  }
  {
    LoadContext::FieldScope at(context, "target");
    // The binding must stay at this address until the reference is resolved, so the list may not
    // grow or shrink after this.
    context.DeferRef(codec::ReadRefPath(*target, context), &binding, &AssignTarget);
  }
  // A null pointer means "arg" was left out. A JSON null is still a value and goes to ReadArg.
  if (arg != nullptr) ReadArg(binding, *arg, context);
}

}  // namespace

void FieldCodec<EventList>::Read(EventList& out, const nlohmann::json& value, LoadContext& context) {
  if (!value.is_array()) codec::Expected(context, "a list of bindings", value);
  auto& bindings = out.Bindings();
  // Clearing before the resize makes every binding start from its defaults, so nothing of the
  // earlier list survives.
  bindings.clear();
  // Sized once: targets are filled in place after every object exists.
  bindings.resize(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    LoadContext::FieldScope at(context, i);
    ReadBinding(bindings[i], value[i], context);
  }
}

}  // namespace qd
