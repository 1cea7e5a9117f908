#pragma once
#include <cstdint>

namespace qd {

// The clock as the game sees it. Written by the world once a frame; read by everyone.
struct Time {
  static constexpr float maxFrameTime = 1.0f / 3.0f;  // [s] a longer real frame is cut to this
  static constexpr float fixedDeltaTime = 0.02f;      // [s of scaled time] one physics step
  // Waits and delayed calls fall due this much early, so a wait of 0.5 s at 60 frames per
  // second ends on frame 30 however the sum of 1/60 s steps rounds.
  static constexpr double dueTolerance = 1e-6;

  float timeScale = 1.0f;
  float deltaTime = 0;          // [s] scaled frame time
  float unscaledDeltaTime = 0;  // [s] real frame time (capped)
  double time = 0;              // [s] scaled time since the game started
  double unscaledTime = 0;      // [s] real time since the game started
  double realtimeSinceStartup = 0;
  double fixedTime = 0;  // [s] scaled time of the last physics step
  int64_t frameCount = 0;
  int targetFrameRate = 60;
};

}  // namespace qd
