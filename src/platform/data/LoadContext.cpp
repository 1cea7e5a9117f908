/*
 * Tracks where a scene load or template copy is reading and settles object references once all its
 * objects exist. Build runs the reading callback inside a world build; readers add nodes, move the
 * place and open field scopes, whose segments join into the field path of an error. DeferRef saves
 * the place, base and field path, because these have moved on by the time ResolveRefs runs. Fail
 * stores the finished line and throws Abort, which Build turns into a returned string after
 * discarding the roots.
 */
#include "platform/data/LoadContext.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/TextFormat.h"

namespace qd {

LoadContext::LoadContext(World& world, Scene& scene, AssetLibrary* assets, TemplateLibrary* templates)
    : world(&world), scene(&scene), assets(assets), templates(templates) {
  segments.reserve(8);
}

LoadContext::LoadContext(AssetLibrary* assets, TemplateLibrary* templates)
    : world(nullptr), scene(nullptr), assets(assets), templates(templates) {}

int32_t LoadContext::AddNode(Object* object, int32_t parent) {
  // Nodes are only appended, so the returned index stays valid for the whole load.
  nodes.push_back(Node{object, parent});
  return static_cast<int32_t>(nodes.size() - 1);
}

// A root is a node with no parent among this load's nodes. A template copy counts even when its
// transform hangs under an object that existed before.
std::vector<Object*> LoadContext::Roots() const {
  std::vector<Object*> roots;
  for (const Node& node : nodes)
    if (node.parent == noNode) roots.push_back(node.object);
  return roots;
}

LoadContext::FieldScope::FieldScope(LoadContext& context, std::string_view name) : context(context) {
  context.segments.push_back(Segment{name, -1});
}

LoadContext::FieldScope::FieldScope(LoadContext& context, size_t index) : context(context) {
  // The index, never negative here, is what FieldPath uses to tell a list step from a named one.
  context.segments.push_back(Segment{{}, static_cast<int64_t>(index)});
}

std::string LoadContext::ObjectPath(const Place& where) const {
  std::vector<std::string_view> names;
  // A pending entry has no node yet, so its name goes first and where.node is its parent.
  if (where.pending) names.push_back(where.pendingName.empty() ? std::string_view("<unnamed>") : where.pendingName);
  // Collects names from the object upwards, then joins them in reverse: "Coin", "Canvas" becomes
  // "Canvas/Coin".
  for (int32_t node = where.node; node != noNode; node = nodes[static_cast<size_t>(node)].parent) {
    const std::string& name = nodes[static_cast<size_t>(node)].object->name;
    names.push_back(name.empty() ? std::string_view("<unnamed>") : std::string_view(name));
  }
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (it != names.rbegin()) path += '/';
    path += TextFormat::Shown(*it, 60);
  }
  return path;
}

// Segments "components", 2, "type" give "components[2].type": a dot goes only before a named step
// that is not the first.
std::string LoadContext::FieldPath() const {
  std::string path;
  for (const Segment& segment : segments) {
    if (segment.index >= 0) {
      path += '[';
      path += std::to_string(segment.index);
      path += ']';
    } else {
      if (!path.empty()) path += '.';
      path += TextFormat::Shown(segment.name, 60);
    }
  }
  return path;
}

std::string LoadContext::Line(const Place& where, std::string_view fieldPath, std::string_view reason) const {
  std::string line = where.file != nullptr ? *where.file : std::string("<content>");
  if (where.node != noNode || where.pending) {
    line += ": object '";
    line += ObjectPath(where);
    line += '\'';
  }
  if (!fieldPath.empty()) {
    line += ": ";
    line += fieldPath;
  }
  line += ": ";
  line += reason;
  // The line must stay one line whatever text the file held.
  return TextFormat::Shown(line);
}

std::string LoadContext::Describe(std::string_view reason) const { return Line(place, FieldPath(), reason); }

void LoadContext::Fail(std::string_view reason) {
  error = Describe(reason);
  throw Abort{};
}

void LoadContext::DeferRef(std::string_view path, void* slot, RefAssign assign) {
  deferred.push_back(Deferred{path, slot, assign, place.file, place.node, refBase, FieldPath()});
}

size_t LoadContext::ChildKeyHash::operator()(const ChildKey& key) const {
  // Unsigned arithmetic, so noNode as parent merely wraps; equality of ChildKey settles
  // collisions.
  return std::hash<std::string_view>{}(key.name) * 31u + static_cast<size_t>(key.parent);
}

void LoadContext::IndexChildren() {
  // The keys are views of the objects' own names. Adding nodes or renaming objects after this
  // point would leave the index stale, so it is built only when the first non-empty path is looked
  // up.
  children.reserve(nodes.size());
  // Nodes are in file order, so the first of several siblings with one name wins, as in Find.
  for (size_t i = 0; i < nodes.size(); ++i)
    children.emplace(ChildKey{nodes[i].parent, nodes[i].object->name}, static_cast<int32_t>(i));
  childrenIndexed = true;
}

int32_t LoadContext::Find(int32_t base, std::string_view path) {
  // In a scene the base is noNode, so an empty path there ends as a dangling reference; in a
  // template copy it is the copy's root.
  if (path.empty()) return base;
  if (!childrenIndexed) IndexChildren();
  // Each step looks up (current node, name): "Canvas/Coin" from noNode finds the root "Canvas",
  // then its child "Coin".
  int32_t current = base;
  size_t start = 0;
  for (;;) {
    const size_t slash = path.find('/', start);
    const std::string_view name =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    auto found = children.find(ChildKey{current, name});
    if (found == children.end()) return noNode;
    current = found->second;
    if (slash == std::string_view::npos) return current;
    start = slash + 1;
  }
}

void LoadContext::ResolveRefs() {
  for (const Deferred& ref : deferred) {
    const int32_t node = Find(ref.base, ref.path);
    std::string reason;
    if (node == noNode) {
      reason = "dangling reference '" + TextFormat::Shown(ref.path, 120) + "': no such object";
    } else if (ref.assign(ref.slot, *nodes[static_cast<size_t>(node)].object, reason)) {
      continue;
    } else {
      reason = "dangling reference '" + TextFormat::Shown(ref.path, 120) + "': " + reason;
    }
    // Uses the place saved with the reference, not the current one, which no longer points at the
    // entry that held the path.
    error = Line(Place{ref.file, ref.node, {}, false}, ref.fieldPath, reason);
    throw Abort{};
  }
}

std::string LoadContext::Build(const std::function<void()>& read) {
  std::string error;
  world->BeginBuild();
  try {
    read();
    // Inside the try, so that a dangling reference discards the build just like a reading fault.
    ResolveRefs();
  } catch (const Abort&) {
    // Abort carries no text; the line is in the member that the local variable hides.
    error = Error();
  } catch (const std::exception& e) {
    error = Describe(e.what());
  } catch (...) {
    error = Describe("unknown failure");
  }
  if (!error.empty()) world->DiscardBuild(Roots());
  return error;
}

}  // namespace qd
