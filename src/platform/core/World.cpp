/*
 * Runs the game world: it owns objects and scenes, drives the frame phases and answers searches.
 * Component pointers are kept in several raw lists (all components, the tick lists, the per-class
 * indexes) that must stay in step with the objects owning them. Destruction therefore has stages:
 * Destroy queues a request, the end of the frame runs the hooks and sets destroyed flags, and
 * SweepDestroyed clears the raw lists before freeing memory. Scene loads are queued too and run at
 * the start of a frame. During a build, new objects stay inactive until FinishBuild wakes them
 * together.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Failure.h"
#include "platform/log/LogStream.h"
#include "platform/log/OperationScope.h"

namespace qd {

// The survivors scene takes id 0, and nextSceneId starts at 1 for the others. It sits in the same
// list as they do, so loops over loaded scenes have to skip it by pointer.
World::World() : sequences(time), delayed(time) {
  scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", 0));
  survivors = scenes.back().get();
  survivors->loaded = true;
}

World::~World() {
  // Sequence frames go first: their locals may still point at components.
  sequences.Clear();
  // Done while every object still exists, so no child list is left pointing at a freed transform
  // as the objects go one by one.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) (*it)->transform.children.clear();
  components.clear();
  typeIndex.clear();
  objects.clear();
  // What belongs to the world outlives its objects, the last made going first.
  for (auto it = contextOrder.rbegin(); it != contextOrder.rend(); ++it) contexts[*it].reset();
}

// Ids are shared by all worlds, so a world's contexts may have empty slots: if it first makes the
// type with id 3, slots 0 to 2 stay null until it uses those types.
size_t World::NextContextId() {
  static size_t next = 0;  // counts types, not worlds
  return next++;
}

// --- objects -----------------------------------------------------------------

Object* World::CreateObject(std::string name, Scene* scene, Transform* parent) {
  // A parent overrides the scene argument, which keeps a tree within one scene. With neither, the
  // object goes to the active scene, or to the survivors when no scene is active.
  if (parent != nullptr) scene = &parent->GetObject().GetScene();
  if (scene == nullptr) scene = activeScene != nullptr ? activeScene : survivors;
  objects.push_back(std::make_unique<Object>(*this, *scene, std::move(name)));
  Object* object = objects.back().get();
  if (parent != nullptr) {
    object->transform.parent = parent;
    parent->children.push_back(&object->transform);
  }
  ++structureVersion;
  // Inside a build the object stays unactivated; FinishBuild sets the flag later.
  if (building == 0) {
    object->activated = true;
    object->RefreshActive();
  }
  return object;
}

void World::Register(Component* component) {
  components.push_back(component);
  ++componentsVersion;
  ++structureVersion;
  // Only classes that were searched before have an index. For any other class, IndexOf fills it on
  // the first search from the components list, which already holds this component.
  for (auto& [type, index] : typeIndex)
    if (index.matches(*component)) index.members.push_back(component);
  if (component->hasUpdate) updateList.push_back(component);
  if (component->hasLateUpdate) lateUpdateList.push_back(component);
}

void World::QueueStart(Component* component) {
  // The flag keeps a component from standing in the queue twice when it is disabled and enabled
  // again before its Start. RunStarts clears it.
  if (component->started || component->startQueued) return;
  component->startQueued = true;
  startQueue.emplace_back(component);
}

void World::Destroy(Object* object, float delay) {
  if (object == nullptr || object->destroyed) return;
  // Due in scaled time: at time 10 a delay of 2.5 gives 12.5, and a negative delay counts as 0.
  // The object is not marked destroyed yet, so it keeps working until ProcessDestroys reaches it.
  pendingDestroys.push_back({Ref<EngineObject>(object), true, time.time + std::max(0.0f, delay)});
}

void World::Destroy(Component* component, float delay) {
  if (component == nullptr || component->destroyed) return;
  pendingDestroys.push_back({Ref<EngineObject>(component), false, time.time + std::max(0.0f, delay)});
}

void World::DontDestroyOnLoad(Object* object) {
  if (object == nullptr) return;
  Object* root = object;
  while (root->transform.parent != nullptr) root = &root->transform.parent->GetObject();
  root->surviveSceneChanges = true;
  root->MoveToScene(*survivors);
}

void World::BeginBuild() { building++; }

void World::FinishBuild(const std::vector<Object*>& roots) {
  // Lowered before anything wakes, so objects that creation steps make are alive at once, unless
  // an outer build is still open.
  building--;
  ++structureVersion;
  // Every object of the build counts as active before any creation work runs, so a creation
  // step can find any other object of the scene, wherever it stands in the file.
  std::vector<Object*> woken;
  std::function<void(Object&, bool)> activate = [&](Object& object, bool parentActive) {
    object.activated = true;
    // Parents are settled before their children: under an inactive parent, a child with activeSelf
    // set still ends up inactive and is not woken.
    object.activeInHierarchy = parentActive && object.activeSelf && !object.destroyed;
    if (object.activeInHierarchy) woken.push_back(&object);
    for (Transform* child : object.transform.children) activate(child->GetObject(), object.activeInHierarchy);
  };
  for (Object* root : roots) {
    // A root of the build may hang under an object that existed before, whose state then decides
    // whether the new tree can be active.
    const Transform* parent = root->transform.parent;
    activate(*root, parent == nullptr || parent->GetObject().activeInHierarchy);
  }
  // Checked again because an earlier wake-up may have deactivated an object later in the list.
  for (Object* object : woken)
    if (object->activeInHierarchy) object->WakeComponents();
}

void World::DiscardBuild(const std::vector<Object*>& roots) {
  building--;
  ++structureVersion;
  std::vector<Object*> doomed;
  std::function<void(Object&)> collect = [&](Object& object) {
    doomed.push_back(&object);
    for (Transform* child : object.transform.children) collect(child->GetObject());
  };
  for (Object* root : roots) collect(*root);
  // Setting the flags directly, instead of calling DestroyNow, is what keeps OnDisable and
  // OnDestroy from running.
  for (Object* object : doomed) {
    object->destroyed = true;
    for (auto& c : object->components) c->destroyed = true;
  }
  sweepNeeded = true;
  // A failed copy made inside a tick waits for the end of the frame: the tick lists are being walked.
  if (walkingTicks == 0) SweepDestroyed();
}

// --- scenes ------------------------------------------------------------------

bool World::IsValidSceneName(std::string_view name) {
  // all_of is true for an empty range, so the empty name needs its own test. Of the others,
  // "level-1" passes while "a/b" and "a.b" do not.
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(),
                     [](unsigned char ch) { return std::isalnum(ch) || ch == '_' || ch == '-'; });
}

bool World::LoadSceneAdditive(const std::string& name) {
  if (!IsValidSceneName(name)) {
    LogStream::Instance().Write(
        "Scene '" + name + "' cannot be loaded: a scene name may hold only letters, digits, '_' and '-'",
        OperationScope::CurrentStackTrace(), LogType::Error);
    return false;
  }
  // True means the request was accepted; whether the scene can be built shows only when
  // ProcessSceneLoads runs.
  sceneRequests.push_back({name, false});
  return true;
}

bool World::LoadSceneSingle(const std::string& name) {
  if (!IsValidSceneName(name)) {
    LogStream::Instance().Write(
        "Scene '" + name + "' cannot be loaded: a scene name may hold only letters, digits, '_' and '-'",
        OperationScope::CurrentStackTrace(), LogType::Error);
    return false;
  }
  sceneRequests.push_back({name, true});
  return true;
}

bool World::UnloadScene(const std::string& name) {
  for (auto& scene : scenes) {
    // A scene already queued is passed over, so with two loaded scenes of one name, two calls
    // unload both.
    if (scene.get() != survivors && scene->loaded && !scene->unloadQueued && scene->name == name) {
      scene->unloadQueued = true;
      return true;
    }
  }
  LogStream::Instance().Write("Scene '" + name + "' cannot be unloaded: it is not loaded",
                              OperationScope::CurrentStackTrace(), LogType::Warning);
  return false;
}

Scene* World::FindScene(std::string_view name) const {
  for (const auto& scene : scenes)
    if (scene.get() != survivors && scene->loaded && scene->name == name) return scene.get();
  return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const {
  std::vector<Scene*> loaded;
  for (const auto& scene : scenes)
    if (scene.get() != survivors && scene->loaded) loaded.push_back(scene.get());
  return loaded;
}

Scene& World::NewScene(const std::string& name) {
  scenes.push_back(std::make_unique<Scene>(name, nextSceneId++));
  return *scenes.back();
}

void World::ProcessSceneLoads() {
  // Taken out first, so a load requested while these scenes are built waits for the next call and
  // cannot disturb this loop.
  auto requests = std::move(sceneRequests);
  sceneRequests.clear();
  for (const SceneRequest& request : requests) {
    // Also unloads scenes loaded earlier in this batch: after an additive request for A and a
    // single one for B, only B and the survivors remain. The sweep frees the old objects before
    // the new ones are built.
    if (request.single) {
      for (auto& scene : scenes)
        if (scene.get() != survivors && scene->loaded) UnloadNow(*scene);
      SweepDestroyed();
      activeScene = nullptr;
    }
    Scene& scene = NewScene(request.name);
    std::string error;
    bool built = false;
    if (!sceneBuilder) {
      error = "no scene builder is set";
    } else {
      OperationScope scope("SceneManager", "LoadScene");
      try {
        built = sceneBuilder(*this, scene, request.name, error);
      } catch (const std::exception& e) {
        error = e.what();
      }
    }
    // A failed load is logged and skipped, and the remaining requests still run. The new scene
    // record stays in the list but is not marked loaded here.
    if (!built) {
      LogStream::Instance().Write("Scene '" + request.name + "' could not be loaded: " + error, "", LogType::Error);
      continue;
    }
    scene.loaded = true;
    if (activeScene == nullptr) activeScene = &scene;
  }
  // Scene records of unloaded scenes are kept: objects hold plain pointers to their scene.
}

void World::UnloadNow(Scene& scene) {
  // By index: OnDestroy may create objects.
  for (size_t i = 0; i < objects.size(); ++i) {
    // Refers to the object itself, not to the vector slot, so it stays good when objects grows
    // during the hooks. Children are skipped below because DestroyNow reaches them through their
    // root.
    Object& object = *objects[i];
    if (&object.GetScene() == &scene && object.transform.parent == nullptr && !object.destroyed) DestroyNow(object);
  }
  scene.loaded = false;
  scene.unloadQueued = false;
  if (activeScene == &scene) {
    activeScene = nullptr;
    for (auto& other : scenes)
      if (other.get() != survivors && other->loaded) {
        activeScene = other.get();
        break;
      }
  }
}

void World::ProcessUnloads() {
  for (auto& scene : scenes)
    if (scene->unloadQueued) UnloadNow(*scene);
}

// --- frame -------------------------------------------------------------------

void World::AddStage(FrameStage stage, std::function<void(World&)> run) {
  stages[static_cast<int>(stage)].push_back(std::move(run));
}

void World::RunStage(FrameStage stage) {
  for (auto& run : stages[static_cast<int>(stage)]) run(*this);
}

void World::RunStarts() {
  // Components enabled during these Starts wait for the next frame's pass.
  auto queue = std::move(startQueue);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  startQueue.clear();
  for (Ref<Component>& ref : queue) {
    Component* c = ref.Get();
    if (c == nullptr) continue;
    // Cleared before the checks below, so a component skipped because it is disabled can queue
    // again when enabled.
    c->startQueued = false;
    if (c->started || c->destroyed || !c->enabledCalled) continue;
    // Set before the call, so nothing Start does can queue the component a second time.
    c->started = true;
    Failure::Guard(c->TypeName(), "Start", [c] { c->Start(); });
  }
}

void World::RunTicks(std::vector<Component*>& list, bool late) {
  // Components added during the ticks are not in this snapshot of the count: they tick next frame.
  const size_t count = list.size();
  const std::string* ticking = nullptr;
  // The scope gets the address of ticking, so one scope serves the whole walk and the loop only
  // updates the pointer.
  OperationScope scope(&ticking, late ? "LateUpdate" : "Update");
  walkingTicks++;
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // Tested just before each tick, since an earlier component in this walk may have disabled or
    // destroyed this one.
    if (!c->enabledCalled || !c->started || c->destroyed) continue;
    ticking = &c->type->name;
    try {
      if (late)
        c->LateUpdate();
      else
        c->Update();
    } catch (...) {
      Failure::ReportCurrent();
    }
  }
  walkingTicks--;
}

void World::RunPhysics() {
  auto& physics = stages[static_cast<int>(FrameStage::PhysicsStep)];
  // Catches up in whole steps: with a step of 0.02 s and a far smaller tolerance, 0.05 s of new
  // time runs two steps and leaves 0.01 s for later frames. The tolerance lets a step run when
  // rounding leaves it just short of due.
  while (time.fixedTime + Time::fixedDeltaTime <= time.time + Time::dueTolerance) {
    time.fixedTime += Time::fixedDeltaTime;
    for (auto& run : physics) run(*this);
  }
}

void World::Frame(float realSeconds) {
  // The phases run in this fixed order; game behaviour depends on it.
  const float real = std::clamp(realSeconds, 0.0f, Time::maxFrameTime);
  time.frameCount++;
  time.unscaledDeltaTime = real;
  // At a time scale of 0.5, 0.1 s of real time moves scaled time by 0.05 s. At 0 scaled time
  // stands still, but the frame ticks still run.
  time.deltaTime = real * time.timeScale;
  time.unscaledTime += real;
  time.realtimeSinceStartup += real;
  time.time += time.deltaTime;

  ProcessSceneLoads();  // 1. new scenes' objects are created and wake up
  input.Sample();       // 2. input is sampled
  RunStage(FrameStage::Input);
  RunStarts();                  // 3. first-tick work
  RunPhysics();                 // 4. fixed physics steps: trigger enter and stay
  RunTicks(updateList, false);  // 5. frame ticks
  delayed.RunDue();             // 6. delayed calls, then sequences waiting on time and conditions
  sequences.RunDue();
  RunStage(FrameStage::AfterTicks);  // 7. navigation agents and animators
  RunTicks(lateUpdateList, true);    // 8. late ticks
  RunStage(FrameStage::Render);      // 9. drawing, then end-of-frame waits
  sequences.RunEndOfFrame();
  ProcessDestroys();  // 10. destruction last, so every phase saw a stable world
  ProcessUnloads();
  // One sweep frees what both steps above marked, after all their hooks have run.
  SweepDestroyed();
}

void World::ProcessDestroys() {
  // OnDestroy may destroy more; those due now go in this same pass.
  for (size_t i = 0; i < pendingDestroys.size();) {
    PendingDestroy& pending = pendingDestroys[i];
    EngineObject* target = pending.target.Get();
    if (target == nullptr) {
      pendingDestroys.erase(pendingDestroys.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (pending.due > time.time + Time::dueTolerance) {
      ++i;
      continue;
    }
    // Copied before the erase, which ends the life of the entry that pending refers to. The entry
    // goes before the hooks run because they may add to the list; i stays put, as the next entry
    // has moved into its place.
    bool isObject = pending.isObject;
    pendingDestroys.erase(pendingDestroys.begin() + static_cast<std::ptrdiff_t>(i));
    if (isObject)
      DestroyNow(*static_cast<Object*>(target));
    else
      DestroyComponentNow(*static_cast<Component*>(target));
  }
}

void World::DestroyComponentNow(Component& c) {
  if (c.destroyed) return;
  if (c.enabledCalled) {
    c.enabledCalled = false;
    Failure::Guard(c.TypeName(), "OnDisable", [&c] { c.OnDisable(); });
  }
  sequences.StopAll(&c);
  // A component that never awoke gets no OnDestroy. The destroyed flag is set after the hooks, so
  // the component still counts as existing while they run.
  if (c.awoken) Failure::Guard(c.TypeName(), "OnDestroy", [&c] { c.OnDestroy(); });
  c.destroyed = true;
  sweepNeeded = true;
  ++structureVersion;
}

void World::DestroyNow(Object& object) {
  if (object.destroyed) return;
  // Set first, so a hook that leads back to this object returns at once.
  object.destroyed = true;
  sweepNeeded = true;
  // A copy, because hooks run by the recursion may change the real child list. Children are
  // finished before the object's own components.
  auto children = object.transform.children;
  for (Transform* child : children) DestroyNow(child->GetObject());
  for (size_t i = 0; i < object.components.size(); ++i) DestroyComponentNow(*object.components[i]);
  object.activeInHierarchy = false;
  ++structureVersion;
}

void World::SweepDestroyed() {
  if (!sweepNeeded) return;
  sweepNeeded = false;
  auto dead = [](Component* c) { return c->destroyed; };
  // The raw lists are cleared first, while the components they point at can still be read; the
  // owning pointers follow below.
  std::erase_if(components, dead);
  ++componentsVersion;
  ++structureVersion;
  for (auto& [type, index] : typeIndex) std::erase_if(index.members, dead);
  std::erase_if(updateList, dead);
  std::erase_if(lateUpdateList, dead);
  for (auto& object : objects) {
    // Components of a destroyed object are freed together with it at the end.
    if (object->destroyed) continue;
    std::erase_if(object->components, [](const std::unique_ptr<Component>& c) { return c->destroyed; });
  }
  // Detach dead subtrees from live parents before freeing them.
  for (auto& object : objects) {
    if (!object->destroyed) continue;
    if (Transform* parent = object->transform.parent; parent != nullptr && !parent->GetObject().destroyed)
      std::erase(parent->children, &object->transform);
  }
  std::erase_if(objects, [](const std::unique_ptr<Object>& o) { return o->destroyed; });
}

Object* World::FindObject(std::string_view name) const {
  for (const auto& object : objects)
    if (object->activeInHierarchy && !object->destroyed && object->name == name) return object.get();
  return nullptr;
}

const std::vector<Component*>& World::IndexOf(std::type_index type, bool (*matches)(Component&)) const {
  // The first search of a class walks all components; later ones reuse the list, which Register
  // and SweepDestroyed maintain. It can hold destroyed components until the sweep, so callers must
  // check. The returned reference survives indexing other classes, since unordered_map does not
  // move its elements.
  auto [it, fresh] = typeIndex.try_emplace(type, TypeIndex{matches, {}});
  if (fresh)
    for (Component* c : components)
      if (matches(*c)) it->second.members.push_back(c);
  return it->second.members;
}

Component* World::FindComponentOfType(const TypeInfo& type) const {
  // Compares TypeInfo addresses, so a derived class does not match. This works because the
  // registry keeps one entry per C++ type and renames it in place.
  for (Component* c : components)
    if (!c->destroyed && c->owner->activeInHierarchy && c->type == &type) return c;
  return nullptr;
}

}  // namespace qd
