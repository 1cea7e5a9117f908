/*
 * Samples the curves of an animation state and writes the results onto an object and its
 * descendants. Apply does this for one state at one time: it binds each curve to its target on
 * first use, samples it, combines it with the rest or starting value if the curve asks for that,
 * and writes it. Bindings are kept per state and curve, while rest values are shared by all
 * states. Entered should precede the first Apply of a newly entered state, and Reset must precede
 * a change of controller, because bindings are matched by index alone.
 */
#include "platform/anim/ClipPlayer.h"

#include <cmath>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Object.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/log/Debug.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectTransform.h"

namespace qd {

namespace {

using P = AnimationClip::Property;
using Values = AnimationClip::Values;

// Null has two meanings: the property lives on the object or its transform, or the component is
// absent. NeedsComponent tells them apart.
Component* ComponentFor(const Object& object, P property) {
  switch (property) {
    case P::AnchoredPosition:
    case P::SizeDelta:
      return object.GetComponent<RectTransform>();
    case P::GraphicColor:
      return object.GetComponent<Graphic>();
    case P::MeshColor:
      return object.GetComponent<MeshRenderer>();
    case P::SpriteColor:
      return object.GetComponent<SpriteRenderer>();
    case P::CanvasAlpha:
    case P::CanvasInteractable:
    case P::CanvasBlocksRaycasts:
      return object.GetComponent<CanvasGroup>();
    default:
      return nullptr;
  }
}

bool NeedsComponent(P property) {
  return property != P::Active && property != P::LocalPosition && property != P::LocalScale &&
         property != P::LocalEulerAngles;
}

// Meant for properties that need a component; the default covers the three canvas ones.
const char* ComponentName(P property) {
  switch (property) {
    case P::AnchoredPosition:
    case P::SizeDelta:
      return "RectTransform";
    case P::GraphicColor:
      return "Graphic (Image or Text)";
    case P::MeshColor:
      return "MeshRenderer";
    case P::SpriteColor:
      return "SpriteRenderer";
    default:
      return "CanvasGroup";
  }
}

Values FromVector(const Vector3& v) { return {v.x, v.y, v.z, 0}; }
Values FromVector(const Vector2& v) { return {v.x, v.y, 0, 0}; }
Values FromColor(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Returns the whole property, unused places zero and booleans as 1 or 0. The casts are unchecked,
// so `component` must be what ComponentFor gave for this same property, and may be null only where
// NeedsComponent is false.
Values Read(Object& object, Component* component, P property) {
  switch (property) {
    case P::Active:
      return {object.IsActiveSelf() ? 1.0f : 0.0f, 0, 0, 0};
    case P::LocalPosition:
      return FromVector(object.GetTransform().localPosition);
    case P::LocalScale:
      return FromVector(object.GetTransform().localScale);
    case P::LocalEulerAngles:
      return FromVector(object.GetTransform().GetLocalEulerAngles());
    case P::AnchoredPosition:
      return FromVector(static_cast<RectTransform*>(component)->anchoredPosition);
    case P::SizeDelta:
      return FromVector(static_cast<RectTransform*>(component)->sizeDelta);
    case P::GraphicColor:
      return FromColor(static_cast<Graphic*>(component)->color);
    case P::MeshColor:
      return FromColor(static_cast<MeshRenderer*>(component)->color);
    case P::SpriteColor:
      return FromColor(static_cast<SpriteRenderer*>(component)->color);
    case P::CanvasAlpha:
      return {static_cast<CanvasGroup*>(component)->alpha, 0, 0, 0};
    case P::CanvasInteractable:
      return {static_cast<CanvasGroup*>(component)->interactable ? 1.0f : 0.0f, 0, 0, 0};
    case P::CanvasBlocksRaycasts:
      return {static_cast<CanvasGroup*>(component)->blocksRaycasts ? 1.0f : 0.0f, 0, 0, 0};
  }
  return {};
}

// An index past the end falls to the last component instead of failing, so callers must keep first
// + count within the type's size.
float& At(Vector3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
float& At(Vector2& v, int i) { return i == 0 ? v.x : v.y; }
float& At(Color& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }

// Sets components [first, first + count) of the property from v[0 .. count).
template <class V>
void Put(V& target, const Values& v, int first, int count) {
  // With first 1 and count 1, v[0] goes to y, and x and z keep what they had.
  for (int i = 0; i < count; ++i) At(target, first + i) = v[static_cast<size_t>(i)];
}

// `v` is packed from index 0, whereas Read places each value at its component's own index; code
// that mixes the two has to add `first` on the Read side.
void Write(Object& object, Component* component, P property, const Values& v, int first, int count) {
  Transform& transform = object.GetTransform();
  switch (property) {
    case P::Active:
      // SetActive is called only on a change, so a clip holding the same value does not call it
      // every frame.
      if (object.IsActiveSelf() != (v[0] != 0)) object.SetActive(v[0] != 0);
      return;
    case P::LocalPosition:
      Put(transform.localPosition, v, first, count);
      return;
    case P::LocalScale:
      Put(transform.localScale, v, first, count);
      return;
    case P::LocalEulerAngles: {
      // One axis alone has to keep the others: read them back from the rotation.
      Vector3 angles = count == 3 ? Vector3{} : transform.GetLocalEulerAngles();
      Put(angles, v, first, count);
      transform.SetLocalEulerAngles(angles);
      return;
    }
    case P::AnchoredPosition:
      Put(static_cast<RectTransform*>(component)->anchoredPosition, v, first, count);
      return;
    case P::SizeDelta:
      Put(static_cast<RectTransform*>(component)->sizeDelta, v, first, count);
      return;
    case P::GraphicColor:
      Put(static_cast<Graphic*>(component)->color, v, first, count);
      return;
    case P::MeshColor:
      Put(static_cast<MeshRenderer*>(component)->color, v, first, count);
      return;
    case P::SpriteColor:
      Put(static_cast<SpriteRenderer*>(component)->color, v, first, count);
      return;
    case P::CanvasAlpha:
      static_cast<CanvasGroup*>(component)->alpha = v[0];
      return;
    case P::CanvasInteractable:
      static_cast<CanvasGroup*>(component)->interactable = v[0] != 0;
      return;
    case P::CanvasBlocksRaycasts:
      static_cast<CanvasGroup*>(component)->blocksRaycasts = v[0] != 0;
      return;
  }
}

}  // namespace

// The two lists go together, since each bound track holds an index into the rests.
void ClipPlayer::Reset() {
  tracks.clear();
  rests.clear();
}

// Gives paths that were not found another try and makes "from current" curves take a new starting
// value. Bindings and rest values are kept. The list is empty until the first Apply sizes it,
// hence the range check.
void ClipPlayer::Entered(int state) {
  if (state < 0 || static_cast<size_t>(state) >= tracks.size()) return;
  for (Track& track : tracks[static_cast<size_t>(state)]) {
    track.missing = false;
    track.started = false;
  }
}

// The first binding of an object's property fixes its rest value, and later bindings from any
// state reuse it. With a rest x of 10, a state offsetting by 5 writes 15; another state bound
// afterwards still builds on 10, so offsets do not pile up. An index is returned because growing
// the vector would invalidate a pointer.
int ClipPlayer::RestFor(Object& object, Component* component, AnimationClip::Property property) {
  const Handle handle = object.GetHandle();
  for (size_t i = 0; i < rests.size(); ++i)
    if (rests[i].object == handle && rests[i].property == property) return static_cast<int>(i);
  rests.push_back({handle, property, Read(object, component, property)});
  return static_cast<int>(rests.size() - 1);
}

// Resolves a curve's path and component and notes the rest value before the curve first writes. On
// failure the track is marked missing, which spares a search every frame until Entered clears the
// mark. An empty path means the root itself.
bool ClipPlayer::Bind(Track& track, const AnimationClip::Curve& curve, Object& root, AnimatorController& controller,
                      int state) {
  const std::string& stateName = controller.states[static_cast<size_t>(state)].name;
  Object* object = curve.path.empty() ? &root : root.FindChild(curve.path);
  if (object == nullptr) {
    if (controller.FirstTime("path:" + curve.path))
      Debug::LogWarning("Animator: path '" + curve.path + "' not found under '" + root.name + "' (controller '" +
                        controller.name + "', state '" + stateName + "'); its curves do not play");
    track.missing = true;
    return false;
  }
  Component* component = ComponentFor(*object, curve.property);
  if (component == nullptr && NeedsComponent(curve.property)) {
    // The key leaves out the state, so the same fault in several states of a controller is logged
    // once, naming the state that met it first.
    if (controller.FirstTime("property:" + curve.path + "|" + curve.propertyName))
      Debug::LogWarning("Animator: '" + object->name + "' (path '" + curve.path + "' under '" + root.name +
                        "') has no " + ComponentName(curve.property) + " for '" + curve.propertyName +
                        "' (controller '" + controller.name + "', state '" + stateName + "')");
    track.missing = true;
    return false;
  }
  track.object = object;
  track.component = component;
  track.rest = RestFor(*object, component, curve.property);
  track.bound = true;
  return true;
}

// `state` must be a valid index: at() throws for anything else, -1 included.
void ClipPlayer::Apply(Object& root, AnimatorController& controller, int state, float clipTime) {
  const AnimatorController::State& s = controller.states.at(static_cast<size_t>(state));
  const AnimationClip& clip = s.motion;
  if (clip.Empty()) return;
  // Sized on demand: one list per state, with one track per curve at the same index.
  if (tracks.size() != controller.states.size()) tracks.resize(controller.states.size());
  std::vector<Track>& list = tracks[static_cast<size_t>(state)];
  if (list.size() != clip.curves.size()) list.resize(clip.curves.size());

  float time = clipTime;
  // A state of length 0.8 at time 2.0 samples at 0.4. Without a length of its own it wraps at the
  // clip's, and if that is zero too the time is left alone, which avoids fmod by zero. States that
  // do not loop pass their time on unwrapped.
  const float wrapAt = s.length > 0 ? s.length : clip.length;
  if (s.loop && wrapAt > 0) time = std::fmod(time, wrapAt);

  for (size_t i = 0; i < list.size(); ++i) {
    Track& track = list[i];
    const AnimationClip::Curve& curve = clip.curves[i];
    Object* object = nullptr;
    Component* component = nullptr;
    if (track.bound) {
      object = track.object.Get();
      component = track.component.Get();
      // A target that has gone is looked up again in this same pass, so a replacement under the
      // same path is picked up without waiting for the next state entry.
      if (object == nullptr || object->IsDestroyed() || (component == nullptr && NeedsComponent(curve.property)))
        track.bound = false;
    }
    if (!track.bound) {
      if (track.missing || !Bind(track, curve, root, controller, state)) continue;
      object = track.object.Get();
      component = track.component.Get();
    }
    Values v;
    AnimationClip::Sample(curve, time, v);
    // Offset adds to the rest value and the remaining mode multiplies it: on a rest of 2, a sample
    // of 1.5 gives 3.5 or 3. Building on the rest rather than the current value keeps the result
    // from growing frame by frame.
    if (curve.mode != AnimationClip::Mode::Absolute) {
      const Values& rest = rests[static_cast<size_t>(track.rest)].value;
      for (int c = 0; c < curve.count; ++c) {
        const float base = rest[static_cast<size_t>(curve.first + c)];
        float& value = v[static_cast<size_t>(c)];
        value = curve.mode == AnimationClip::Mode::Offset ? base + value : base * value;
      }
    }
    // Blends from the value the object had when the state began to play towards the curve, over
    // the time before the first key.
    if (curve.fromCurrent) {
      // Read before this curve's first write since Entered, otherwise the start would already be
      // the curve's own output. A looping state keeps the same start for each pass.
      if (!track.started) {
        track.start = Read(*object, component, curve.property);
        track.started = true;
      }
      const float firstTime = curve.keys.front().time;
      if (time < firstTime)
        for (int c = 0; c < curve.count; ++c) {
          const float from = track.start[static_cast<size_t>(curve.first + c)];
          float& value = v[static_cast<size_t>(c)];
          // With a first key at 0.5, a time of 0.25, a start of 0 and a sampled value of 1, this
          // gives 0.5. At the first key the curve takes over with no jump.
          value = from + (value - from) * (time / firstTime);
        }
    }
    // Curves are written in list order, so when two drive the same component of a property, the
    // later one wins.
    Write(*object, component, curve.property, v, curve.first, curve.count);
  }
}

}  // namespace qd
