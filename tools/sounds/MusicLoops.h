#pragma once
#include "tools/sound/SoundBuffer.h"

namespace qd::tools {

// The two music loops, 8 s each, whose notes and echoes wrap round so they repeat without a seam.
class MusicLoops {
 public:
  // 120 beats a minute in A minor: drums, bass, an arpeggio and a pad over Am F C G.
  static SoundBuffer Combat();
  // A slow, soft pad over Cmaj7 Am7 Fmaj7 G with a few bell notes.
  static SoundBuffer World();
};

}  // namespace qd::tools
