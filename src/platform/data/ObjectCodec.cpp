/*
 * Walks JSON object entries recursively and builds the matching objects in the context's world.
 * ReadScene and ReadTemplate start the walk at ReadEntry, which makes one object, sets its
 * transform, flags and components, and then calls itself for the children. An entry with a
 * "template" member goes through ReadPlacement, which reads the template's tree and lays the
 * placement's own values over it. ReadEntry puts the context's place and reference base back when
 * it returns; a fault throws out of the whole walk instead.
 */
#include "platform/data/ObjectCodec.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/data/LoadContext.h"
#include "platform/data/Template.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/TextFormat.h"

namespace qd {

namespace {

using nlohmann::json;

// What a template placement sets on the copy's root, read from the placing file.
struct Placement {
  // These point into the placing document; null means the placement does not give that member and
  // the template's value stays.
  const json* name = nullptr;
  const json* transform = nullptr;
  const json* active = nullptr;
  // Label of the placing file, so that a fault in these values is reported there and not in the
  // template's file.
  const std::string* file = nullptr;
};

// Declared ahead because ReadPlacement and ReadEntry call each other. parentNode and parent
// describe the parent twice: the node index serves error paths and reference lookup, the transform
// serves the hierarchy. They differ for a template copied under an existing object, where
// parentNode is noNode but parent is set. ownRefBase is true for the root of a template tree.
Object* ReadEntry(const json& entry, int32_t parentNode, Transform* parent, bool ownRefBase, const Placement* placement,
                  LoadContext& context);

void ReadTransform(const json& value, Transform& transform, LoadContext& context) {
  // Members that are not given keep their current value, so a placement with only "position" keeps
  // the template's rotation and scale.
  LoadContext::FieldScope at(context, "transform");
  if (!value.is_object()) codec::Expected(context, "an object {\"position\", \"rotation\", \"scale\"}", value);
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& key = it.key();
    // Opened before the key is checked, so an unknown one is named in the path, as in
    // "transform.size: unknown member".
    LoadContext::FieldScope member(context, key);
    if (key == "position")
      FieldCodec<Vector3>::Read(transform.localPosition, it.value(), context);
    else if (key == "rotation")
      FieldCodec<Quaternion>::Read(transform.localRotation, it.value(), context);
    else if (key == "scale")
      FieldCodec<Vector3>::Read(transform.localScale, it.value(), context);
    else
      context.Fail("unknown member");
  }
}

void ReadFields(const json& value, Component& component, const TypeInfo& type, LoadContext& context) {
  LoadContext::FieldScope typeScope(context, type.name);
  if (!value.is_object()) codec::Expected(context, "an object of fields", value);
  for (auto it = value.begin(); it != value.end(); ++it) {
    // Fields are looked up by the keys in the file, so a field the file leaves out keeps the value
    // the new component started with.
    const FieldInfo* field = type.FindField(it.key());
    if (field == nullptr) {
      LoadContext::FieldScope at(context, it.key());
      context.Fail("unknown field");
    }
    LoadContext::FieldScope at(context, field->name);
    field->read(component, it.value(), context);
  }
}

void ReadComponent(const json& value, size_t index, Object& object, LoadContext& context) {
  // Members are gathered first and used afterwards, because the type must be known before the
  // fields can be read. nlohmann objects iterate in key order, so "fields" turns up before "type".
  const TypeInfo* type = nullptr;
  const json* fields = nullptr;
  bool enabled = true;
  {
    // These scopes close before the fields are read. Faults in the entry itself read
    // "components[2].type", while faults in a field start at the type name, as in
    // "QFGameController.coins".
    LoadContext::FieldScope list(context, "components");
    LoadContext::FieldScope at(context, index);
    if (!value.is_object()) codec::Expected(context, "a component {\"type\": name, \"fields\": {...}}", value);
    const json* typeName = nullptr;
    const json* enabledValue = nullptr;
    for (auto it = value.begin(); it != value.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type") {
        typeName = &it.value();
      } else if (key == "fields") {
        fields = &it.value();
      } else if (key == "enabled") {
        enabledValue = &it.value();
      } else {
        LoadContext::FieldScope member(context, key);
        context.Fail("unknown member");
      }
    }
    if (typeName == nullptr) context.Fail("missing \"type\"");
    if (!typeName->is_string()) {
      LoadContext::FieldScope member(context, "type");
      codec::Expected(context, "a component type name", *typeName);
    }
    const std::string& name = typeName->get_ref<const std::string&>();
    type = TypeRegistry::Instance().Find(name);
    if (type == nullptr) context.Fail("unknown component type '" + TextFormat::Shown(name, 80) + "'");
    // An abstract type is registered without a create function, so this check must come before the
    // call below.
    if (!type->create) context.Fail(name + " cannot be placed: it is abstract");
    if (enabledValue != nullptr) {
      LoadContext::FieldScope member(context, "enabled");
      enabled = codec::ReadBool(*enabledValue, context);
    }
  }
  // No hooks run during a build, so adding before the fields are read is safe.
  Component* component = object.AddComponent(type->create());
  if (!enabled) component->SetEnabled(false);
  if (fields != nullptr) ReadFields(*fields, *component, *type, context);
}

void ReadComponents(const json& value, Object& object, LoadContext& context) {
  if (!value.is_array()) {
    LoadContext::FieldScope at(context, "components");
    codec::Expected(context, "a list of components", value);
  }
  // Components are added in list order.
  for (size_t i = 0; i < value.size(); ++i) ReadComponent(value[i], i, object, context);
}

bool ReadActive(const json& value, LoadContext& context) {
  LoadContext::FieldScope at(context, "active");
  return codec::ReadBool(value, context);
}

// Read from the placing file, after the template's own values.
void ApplyPlacement(const Placement& placement, Object& root, int32_t node, LoadContext& context) {
  // With nothing to override, the place is left alone; otherwise it moves to the placing file and
  // the caller has to put it back.
  if (placement.name == nullptr && placement.active == nullptr && placement.transform == nullptr) return;
  context.SetPlace({placement.file, node, {}, false});
  // ReadPlacement has already checked that the name is a string; get_ref would throw on any other
  // type.
  if (placement.name != nullptr) root.name = placement.name->get_ref<const std::string&>();
  // Called for true as well as false, since a placement may switch on a template whose own root is
  // inactive.
  if (placement.active != nullptr) root.SetActive(ReadActive(*placement.active, context));
  if (placement.transform != nullptr) ReadTransform(*placement.transform, root.GetTransform(), context);
}

// Needs an entry that has a "template" member, which ReadEntry checks, so templateName is set
// after the loop.
Object* ReadPlacement(const json& entry, int32_t parentNode, Transform* parent, LoadContext& context) {
  Placement placement;
  placement.file = context.Where().file;
  const json* templateName = nullptr;
  // Only the first unknown key is kept, and it is reported after the loop, when the name for the
  // error path is known.
  const std::string* unknown = nullptr;
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    if (key == "template")
      templateName = &it.value();
    else if (key == "name")
      placement.name = &it.value();
    else if (key == "transform")
      placement.transform = &it.value();
    else if (key == "active")
      placement.active = &it.value();
    else if (unknown == nullptr)
      unknown = &key;
  }
  // Errors show the placement's name, or the template's name when there is none. If neither is a
  // string the view stays empty and the path says "<unnamed>".
  std::string_view shownName;
  if (placement.name != nullptr && placement.name->is_string())
    shownName = placement.name->get_ref<const std::string&>();
  else if (templateName->is_string())
    shownName = templateName->get_ref<const std::string&>();
  context.SetPlace({placement.file, parentNode, shownName, true});
  if (unknown != nullptr) {
    LoadContext::FieldScope at(context, *unknown);
    context.Fail("unknown member (a template placement takes template, name, transform and active)");
  }
  if (!templateName->is_string()) {
    LoadContext::FieldScope at(context, "template");
    codec::Expected(context, "a template name", *templateName);
  }
  // ReadEntry and ApplyPlacement take this name as a string without checking it again.
  if (placement.name != nullptr && !placement.name->is_string()) {
    LoadContext::FieldScope at(context, "name");
    codec::Expected(context, "a string", *placement.name);
  }
  const Template* original = codec::LoadTemplate(context, templateName->get_ref<const std::string&>());
  // Holds the templates now being read, outermost first. If A places B and B places A, the list is
  // [A, B] when A comes up again, and the load fails instead of recursing without end. Templates
  // are compared by address.
  auto& expanding = context.Expanding();
  if (std::find(expanding.begin(), expanding.end(), original) != expanding.end())
    context.Fail("template '" + original->Name() + "' places itself");
  expanding.push_back(original);
  // ReadEntry takes its file label from the current place, so from here errors name the template's
  // file. The parent node stays, which keeps the object path running through the placing objects.
  context.SetPlace({&original->path, parentNode, {}, false});
  Object* root = ReadEntry(original->Tree(), parentNode, parent, true, &placement, context);
  // Popped once the copy is complete, so placing the same template twice side by side is allowed;
  // only nesting is refused.
  expanding.pop_back();
  return root;
}

Object* ReadEntry(const json& entry, int32_t parentNode, Transform* parent, bool ownRefBase, const Placement* placement,
                  LoadContext& context) {
  const LoadContext::Place before = context.Where();
  if (entry.contains("template")) {
    // The copy's root is the first node that ReadPlacement adds, so the count beforehand is its
    // index: with 5 nodes so far, the root becomes node 5.
    const int32_t node = context.NodeCount();
    Object* root = ReadPlacement(entry, parentNode, parent, context);
    // A template whose root places another template: the outer placement still has the last word.
    if (placement != nullptr) ApplyPlacement(*placement, *root, node, context);
    context.SetPlace(before);
    return root;
  }
  const json* name = nullptr;
  const json* active = nullptr;
  const json* transform = nullptr;
  const json* components = nullptr;
  const json* children = nullptr;
  const std::string* unknown = nullptr;
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    if (key == "name")
      name = &it.value();
    else if (key == "components")
      components = &it.value();
    else if (key == "transform")
      transform = &it.value();
    else if (key == "children")
      children = &it.value();
    else if (key == "active")
      active = &it.value();
    else if (unknown == nullptr)
      unknown = &key;
  }

  // Until the object exists, errors name the path it would have had.
  std::string_view objectName;
  // The placement's name wins, so errors inside a copy show the name it has in the scene. The same
  // view names the object created below.
  if (placement != nullptr && placement->name != nullptr)
    objectName = placement->name->get_ref<const std::string&>();
  else if (name != nullptr && name->is_string())
    objectName = name->get_ref<const std::string&>();
  context.SetPlace({before.file, parentNode, objectName, true});
  if (unknown != nullptr) {
    LoadContext::FieldScope at(context, *unknown);
    context.Fail("unknown member");
  }
  // A template's root needs a name of its own even when the placement supplies another.
  if (name == nullptr) context.Fail("missing \"name\"");
  if (!name->is_string()) {
    LoadContext::FieldScope at(context, "name");
    codec::Expected(context, "a string", *name);
  }

  Object* object = context.GetWorld().CreateObject(std::string(objectName), &context.GetScene(), parent);
  // Recorded straight after creation, so a later fault can discard it through Roots, and before
  // the children, which need this index as their parent.
  const int32_t node = context.AddNode(object, parentNode);
  const LoadContext::Place here{before.file, node, {}, false};
  context.SetPlace(here);
  const int32_t outerRefBase = context.RefBase();
  // Inside a template copy, paths count from the copy's root; its children pass false and inherit
  // this base.
  if (ownRefBase) context.SetRefBase(node);

  // Flags first: deactivating before the children exist keeps the walk short.
  const bool activeSelf = active == nullptr || ReadActive(*active, context);
  // Active was read above but is applied after the transform, so a malformed flag is reported
  // first.
  if (transform != nullptr) ReadTransform(*transform, object->GetTransform(), context);
  if (!activeSelf) object->SetActive(false);
  // After the entry's own name, transform and flag, so the placement overrides them.
  if (placement != nullptr) ApplyPlacement(*placement, *object, node, context);
  // ApplyPlacement may have moved the place to the placing file, but the components come from this
  // one.
  context.SetPlace(here);
  if (components != nullptr) ReadComponents(*components, *object, context);

  if (children != nullptr) {
    if (!children->is_array()) {
      LoadContext::FieldScope at(context, "children");
      codec::Expected(context, "a list of object entries", *children);
    }
    for (size_t i = 0; i < children->size(); ++i) {
      const json& child = (*children)[i];
      // Checked here because ReadEntry relies on an object: asking for a key while iterating an
      // array throws in nlohmann-json.
      if (!child.is_object()) {
        LoadContext::FieldScope list(context, "children");
        LoadContext::FieldScope at(context, i);
        codec::Expected(context, "an object entry", child);
      }
      // Depth first: a child's whole subtree is added before the next sibling, which keeps the
      // nodes in file order.
      ReadEntry(child, node, &object->GetTransform(), false, nullptr, context);
    }
  }
  // Siblings read after a template copy must resolve their references from the outer base again.
  context.SetRefBase(outerRefBase);
  context.SetPlace(before);
  return object;
}

}  // namespace

void ObjectCodec::ReadScene(const json& document, LoadContext& context) {
  if (!document.is_object()) codec::Expected(context, "a scene {\"format\": 1, \"objects\": [...]}", document);
  const json* format = nullptr;
  const json* objects = nullptr;
  for (auto it = document.begin(); it != document.end(); ++it) {
    const std::string& key = it.key();
    if (key == "format") {
      format = &it.value();
    } else if (key == "objects") {
      objects = &it.value();
    } else {
      LoadContext::FieldScope at(context, key);
      context.Fail("unknown member");
    }
  }
  if (format == nullptr) context.Fail("missing \"format\"");
  // A number written as 1.0 is a float to nlohmann-json and is refused too.
  if (!format->is_number_integer() || format->get<int64_t>() != 1) {
    LoadContext::FieldScope at(context, "format");
    context.Fail("unsupported format " + codec::Describe(*format) + " (this game reads format 1)");
  }
  // A scene without "objects" is valid and empty.
  if (objects == nullptr) return;
  if (!objects->is_array()) {
    LoadContext::FieldScope at(context, "objects");
    codec::Expected(context, "a list of object entries", *objects);
  }
  // Scene references start above the roots, so their first step names a root object.
  context.SetRefBase(LoadContext::noNode);
  for (size_t i = 0; i < objects->size(); ++i) {
    const json& entry = (*objects)[i];
    if (!entry.is_object()) {
      LoadContext::FieldScope list(context, "objects");
      LoadContext::FieldScope at(context, i);
      codec::Expected(context, "an object entry", entry);
    }
    ReadEntry(entry, LoadContext::noNode, nullptr, false, nullptr, context);
  }
}

Object* ObjectCodec::ReadTemplate(const Template& original, Transform* parent, LoadContext& context) {
  const LoadContext::Place before = context.Where();
  // Listed before reading, so that an entry anywhere below that places this same template is
  // caught by ReadPlacement.
  context.Expanding().push_back(&original);
  context.SetPlace({&original.path, LoadContext::noNode, {}, false});
  // The parent node is noNode even when a transform is given: that object is not part of this
  // load, and the copy's root must show up in Roots to be discarded after a fault.
  Object* root = ReadEntry(original.Tree(), LoadContext::noNode, parent, true, nullptr, context);
  context.Expanding().pop_back();
  context.SetPlace(before);
  return root;
}

}  // namespace qd
