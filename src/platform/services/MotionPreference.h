#pragma once

namespace qd {

class World;

// Whether the player asked for less motion on screen: then shakes and hit-stops stay still.
// Read from the preference store, key "ReducedMotion" (non-zero: reduced); no store, or no
// key, means full motion.
struct MotionPreference {
  static constexpr const char* key = "ReducedMotion";
  static bool Reduced(const World& world);
};

}  // namespace qd
