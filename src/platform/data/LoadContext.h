#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qd {

class AssetLibrary;
class Object;
class Scene;
class Template;
class TemplateLibrary;
class World;

// The state of one scene load or template copy: where reading is (for the one error line),
// the objects made so far, and the object references that wait until every object exists.
class LoadContext {
 public:
  // Thrown by Fail once the error line is recorded; the loader catches it and discards the build.
  struct Abort {};

  // Sets a Ref slot from the object a path found; false with `reason` when that object does not
  // fit (it lacks the component asked for).
  using RefAssign = bool (*)(void* slot, Object& target, std::string& reason);

  static constexpr int32_t noNode = -1;

  LoadContext(World& world, Scene& scene, AssetLibrary* assets, TemplateLibrary* templates);
  // For data outside any scene (a question file): object references find nothing.
  LoadContext(AssetLibrary* assets, TemplateLibrary* templates);
  LoadContext(const LoadContext&) = delete;
  LoadContext& operator=(const LoadContext&) = delete;

  // Only for contexts made with a world and a scene.
  World& GetWorld() const { return *world; }
  Scene& GetScene() const { return *scene; }
  AssetLibrary* Assets() const { return assets; }
  TemplateLibrary* Templates() const { return templates; }

  // --- objects made by this load, in file order -----------------------------
  int32_t AddNode(Object* object, int32_t parent);
  Object* NodeObject(int32_t node) const { return nodes[static_cast<size_t>(node)].object; }
  int32_t NodeCount() const { return static_cast<int32_t>(nodes.size()); }
  // Objects without a parent made by this load, for FinishBuild / DiscardBuild.
  std::vector<Object*> Roots() const;
  // Runs `read` inside a scene build and resolves the references. On any fault the build is
  // discarded and the one-line error returned; on success (empty result) the caller finishes
  // the build, so it can still place the roots first.
  std::string Build(const std::function<void()>& read);

  // --- where reading is -------------------------------------------------------
  // Label of the file being read ("scenes/Level1.scene.json"); must outlive the load.
  struct Place {
    const std::string* file = nullptr;
    int32_t node = noNode;
    // Set while an entry is read before its object exists: the name it will get.
    std::string_view pendingName;
    bool pending = false;
  };
  const Place& Where() const { return place; }
  void SetPlace(const Place& where) { place = where; }

  // A step of the path inside an entry: "QFGameController", "coins", "[2]". Names must outlive
  // the scope (registry names or text of the document being read).
  class FieldScope {
   public:
    FieldScope(LoadContext& context, std::string_view name);
    FieldScope(LoadContext& context, size_t index);
    ~FieldScope() { context.segments.pop_back(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

   private:
    LoadContext& context;
  };

  // Records "<file>: object '<path>': <field path>: <reason>" and throws Abort.
  [[noreturn]] void Fail(std::string_view reason);
  // The same line for the current place, without throwing.
  std::string Describe(std::string_view reason) const;
  const std::string& Error() const { return error; }

  // --- references -------------------------------------------------------------
  // Paths are from the reference base: the scene root (noNode; the first step names a root
  // object) or the root of a template copy ("" being that root itself).
  void SetRefBase(int32_t node) { refBase = node; }
  int32_t RefBase() const { return refBase; }
  // `path` must outlive the load (text of the document being read); `slot` must stay put.
  void DeferRef(std::string_view path, void* slot, RefAssign assign);
  // Fails on the first path that finds nothing, or whose object does not fit.
  void ResolveRefs();

  // Templates being expanded, innermost last, so a template that places itself is caught.
  std::vector<const Template*>& Expanding() { return expanding; }

 private:
  struct Node {
    Object* object;
    int32_t parent;
  };
  struct Segment {
    std::string_view name;
    int64_t index;  // -1 for a named step
  };
  struct Deferred {
    std::string_view path;
    void* slot;
    RefAssign assign;
    const std::string* file;
    int32_t node;
    int32_t base;
    std::string fieldPath;
  };

  std::string ObjectPath(const Place& where) const;
  std::string FieldPath() const;
  std::string Line(const Place& where, std::string_view fieldPath, std::string_view reason) const;
  int32_t Find(int32_t base, std::string_view path);
  void IndexChildren();

  World* world;
  Scene* scene;
  AssetLibrary* assets;
  TemplateLibrary* templates;
  std::vector<Node> nodes;
  std::vector<Segment> segments;
  std::vector<Deferred> deferred;
  std::vector<const Template*> expanding;
  // (parent node, name) -> first such child, built once when references are resolved.
  struct ChildKey {
    int32_t parent;
    std::string_view name;
    bool operator==(const ChildKey&) const = default;
  };
  struct ChildKeyHash {
    size_t operator()(const ChildKey& key) const;
  };
  std::unordered_map<ChildKey, int32_t, ChildKeyHash> children;
  bool childrenIndexed = false;
  Place place;
  int32_t refBase = noNode;
  std::string error;
};

}  // namespace qd
