#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/time/DelayedCalls.h"
#include "platform/time/SequenceScheduler.h"
#include "platform/time/Time.h"

namespace qd {

// Engine services that hook into fixed points of the frame (input, physics, navigation and
// animation, rendering). Implemented outside the core.
enum class FrameStage { Input, PhysicsStep, AfterTicks, Render };

// Owns every object of the game and runs the frame. See Frame() for the order of one frame.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time time;
  Random random;
  Input input;
  Screen screen;

  // --- objects -------------------------------------------------------------
  // A new object in `scene` (the active scene when null, or the parent's scene when a parent is
  // given). Outside a scene build it is alive at once: creation work runs for what is added later.
  Object* CreateObject(std::string name, Scene* scene = nullptr, Transform* parent = nullptr);
  // The object (and its children) stops existing at the end of the frame in which `delay`
  // [seconds of scaled time] runs out.
  void Destroy(Object* object, float delay = 0);
  void Destroy(Component* component, float delay = 0);
  void DontDestroyOnLoad(Object* object);
  size_t ObjectCount() const { return objects.size(); }

  // Scene builds: objects created between BeginBuild and FinishBuild get no creation work until
  // FinishBuild, which runs it for the active ones in the order of `roots` (depth first).
  void BeginBuild();
  void FinishBuild(const std::vector<Object*>& roots);
  // Throws away objects of a failed build without any lifecycle hook.
  void DiscardBuild(const std::vector<Object*>& roots);

  // --- scenes --------------------------------------------------------------
  // Builds the objects of scene `name` into `scene`; returns false with `error` set on failure
  // (and then has created nothing, or discarded what it created).
  using SceneBuilder = std::function<bool(World&, Scene& scene, const std::string& name, std::string& error)>;
  void SetSceneBuilder(SceneBuilder builder) { sceneBuilder = std::move(builder); }
  static bool IsValidSceneName(std::string_view name);
  // Loads take effect at the start of the next frame, unloads at the end of this one.
  bool LoadSceneAdditive(const std::string& name);
  bool LoadSceneSingle(const std::string& name);
  bool UnloadScene(const std::string& name);
  Scene* GetActiveScene() const { return activeScene; }
  Scene* FindScene(std::string_view name) const;  // first loaded scene of that name
  std::vector<Scene*> LoadedScenes() const;
  Scene& SurvivorScene() { return *survivors; }

  // --- searches --------------------------------------------------------------
  // First component of class T, enabled or not, on an object active in the hierarchy, in
  // creation order.
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  Object* FindObject(std::string_view name) const;  // first active object with that name
  // First component of exactly this registered class, under the same rules as FindObjectOfType.
  Component* FindComponentOfType(const TypeInfo& type) const;
  const std::vector<Component*>& AllComponents() const { return components; }
  // Changes whenever a component is added or swept away.
  uint64_t ComponentsVersion() const { return componentsVersion; }
  // Changes whenever the shape of the object tree changes: an object or component added or
  // destroyed, activated or deactivated in the hierarchy, a component enabled or disabled, a
  // parent or sibling order changed. What is cached from a walk of the tree is good while it holds.
  uint64_t StructureVersion() const { return structureVersion; }
  void NoteStructureChange() { ++structureVersion; }
  // Every component of class T in creation order, live or not, on active objects or not: the
  // index the searches walk. Kept up to date as components come and go, so a search walks only
  // the components of its class.
  template <class T>
  const std::vector<Component*>& ComponentsOfType() const;

  // --- frame ---------------------------------------------------------------
  void AddStage(FrameStage stage, std::function<void(World&)> run);
  // One frame of `realSeconds` of real time (capped at 1/3 s).
  void Frame(float realSeconds);
  // Runs pending scene loads now (as the first step of a frame would).
  void ProcessSceneLoads();

  SequenceScheduler& Sequences() { return sequences; }
  DelayedCalls& Delayed() { return delayed; }

  // --- state that belongs to this world ----------------------------------------
  // The world's one T (an engine system, a binding, a listener list), made on first use (from
  // the world when T takes a World&) and destroyed with the world, after its objects, in the
  // reverse order of making. Nothing keeps per-world state in a table keyed by a world.
  template <class T>
  T& Context();
  // Null until Context<T>() first made it.
  template <class T>
  T* FindContext() const;

 private:
  friend class Object;
  friend class Component;

  struct PendingDestroy {
    Ref<EngineObject> target;
    bool isObject;
    double due;
  };
  struct SceneRequest {
    std::string name;
    bool single;
  };

  void Register(Component* component);
  // Components of one class, in creation order.
  struct TypeIndex {
    bool (*matches)(Component&);
    std::vector<Component*> members;
  };
  template <class T>
  static bool IsOfType(Component& c) {
    return c.template As<T>() != nullptr;
  }
  template <class T>
  static T* Cast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(c);
    else
      return c->template As<T>();
  }
  const std::vector<Component*>& IndexOf(std::type_index type, bool (*matches)(Component&)) const;
  void QueueStart(Component* component);
  void RunStarts();
  void RunTicks(std::vector<Component*>& list, bool late);
  void RunPhysics();
  void RunStage(FrameStage stage);
  void ProcessDestroys();
  void ProcessUnloads();
  void DestroyNow(Object& object);
  void DestroyComponentNow(Component& component);
  void SweepDestroyed();
  static size_t NextContextId();
  template <class T>
  static size_t ContextId() {
    static const size_t id = NextContextId();  // one per type, the same for every world
    return id;
  }
  void UnloadNow(Scene& scene);
  Scene& NewScene(const std::string& name);

  std::vector<std::shared_ptr<void>> contexts;   // by ContextId; shared_ptr<void> keeps each one's deleter
  std::vector<size_t> contextOrder;              // ids in the order made
  std::vector<std::unique_ptr<Object>> objects;  // creation order
  std::vector<Component*> components;            // creation order
  mutable std::unordered_map<std::type_index, TypeIndex> typeIndex;  // made by the first search of a class
  uint64_t componentsVersion = 0;
  uint64_t structureVersion = 0;
  std::vector<Component*> updateList;
  std::vector<Component*> lateUpdateList;
  std::vector<Ref<Component>> startQueue;
  std::vector<PendingDestroy> pendingDestroys;
  std::vector<SceneRequest> sceneRequests;
  std::vector<std::unique_ptr<Scene>> scenes;
  std::vector<std::function<void(World&)>> stages[4];
  Scene* survivors = nullptr;
  Scene* activeScene = nullptr;
  SceneBuilder sceneBuilder;
  SequenceScheduler sequences;
  DelayedCalls delayed;
  int building = 0;
  int walkingTicks = 0;  // RunTicks is walking the tick lists by index
  bool sweepNeeded = false;
  uint32_t nextSceneId = 1;
};

template <class T>
T& World::Context() {
  if (T* found = FindContext<T>()) return *found;
  std::shared_ptr<T> made;
  if constexpr (std::is_constructible_v<T, World&>)
    made = std::make_shared<T>(*this);
  else
    made = std::make_shared<T>();
  const size_t id = ContextId<T>();
  if (contexts.size() <= id) contexts.resize(id + 1);
  contexts[id] = made;
  contextOrder.push_back(id);
  return *made;
}

template <class T>
T* World::FindContext() const {
  const size_t id = ContextId<T>();
  return id < contexts.size() ? static_cast<T*>(contexts[id].get()) : nullptr;
}

template <class T>
const std::vector<Component*>& World::ComponentsOfType() const {
  return IndexOf(typeid(T), &IsOfType<T>);
}

template <class T>
T* World::FindObjectOfType() const {
  for (Component* c : ComponentsOfType<T>())
    if (!c->destroyed && c->owner->activeInHierarchy) return Cast<T>(c);
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
  std::vector<T*> found;
  for (Component* c : ComponentsOfType<T>())
    if (!c->destroyed && c->owner->activeInHierarchy) found.push_back(Cast<T>(c));
  return found;
}

}  // namespace qd
