#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace qd {

class World;

// A light in the world, such as a torch or a glowing crystal: it brightens lit shapes within
// `range` of its object, fading to nothing at the edge. A renderer uses the nearest few to each
// shape. With `flicker` above 0 its strength wavers like a flame.
class PointLight : public Component {
 public:
  Color color{1, 0.75f, 0.45f, 1};
  float intensity = 1;
  float range = 5;    // [world units]
  float flicker = 0;  // 0: steady; 1: wavers by up to half its strength

  static void Register();

  // Its strength at `seconds` of scaled time: intensity, wavering when it flickers.
  float StrengthAt(double seconds) const;
};

}  // namespace qd
