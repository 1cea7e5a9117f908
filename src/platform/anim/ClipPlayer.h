#pragma once
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/EngineObject.h"
#include "platform/core/Ref.h"

namespace qd {

class AnimatorController;
class Component;
class Object;

// Writes the clips of one animator's states onto its objects. Each curve's target is looked up
// by path once and then held by reference; it is looked up again only when the target is gone,
// or, when it was not found, when its state is entered again. What a property held before any
// clip touched it is kept per object and property, for "offset" and "scale" curves.
class ClipPlayer {
 public:
  // Forgets every binding: the controller changed.
  void Reset();
  // A state was entered: curves of it that found no target may look again.
  void Entered(int state);
  // Writes state `state`'s clip at `clipTime` [s of clip time, not yet wrapped] under `root`.
  void Apply(Object& root, AnimatorController& controller, int state, float clipTime);

 private:
  struct Track {
    Ref<Object> object;
    Ref<Component> component;  // null for Object and Transform properties
    int rest = -1;             // index into rests
    bool bound = false;
    bool missing = false;  // looked for and not found; waits for the state to be entered again
    bool started = false;  // `start` holds the value at the state's beginning
    AnimationClip::Values start{};
  };
  struct Rest {
    Handle object;
    AnimationClip::Property property = AnimationClip::Property::Active;
    AnimationClip::Values value{};
  };

  bool Bind(Track& track, const AnimationClip::Curve& curve, Object& root, AnimatorController& controller, int state);
  int RestFor(Object& object, Component* component, AnimationClip::Property property);

  std::vector<std::vector<Track>> tracks;  // by state, by curve
  std::vector<Rest> rests;
};

}  // namespace qd
