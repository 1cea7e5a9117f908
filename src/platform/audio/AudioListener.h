#pragma once

namespace qd {

// What every sound passes through on its way out.
class AudioListener {
 public:
  // 0..1, scales every sound the game plays; kept for the whole process.
  static float volume;
};

}  // namespace qd
