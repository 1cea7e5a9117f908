#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/graphics/ParticlePool.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/widgets/Sprite.h"

namespace qd {

class Matrix4;

// Sparks, dust, shards and confetti: small pictures (a sprite, or a soft round dot) that are
// born at the object, fly out, fall and fade. A burst gives `burstCount` at once when the
// emitter is enabled (and on Emit); `rate` keeps giving while playing. Particles live in a pool
// sized once (`maxParticles`), so emitting allocates nothing after the first frame. The window
// build draws them with the world's see-through pictures, farthest first.
class ParticleEmitter : public Component {
 public:
  // Numbers as in scene files.
  enum class Space : int32_t {
    World = 0,  // born at the object, then left behind when it moves
    Local = 1,  // move with the object
  };

  int32_t burstCount = 0;  // particles given when enabled
  float rate = 0;          // [particles per second] while playing
  float ratePerUnit = 0;   // [particles per world unit the object moves] while playing: dust under steps
  bool playing = true;     // `rate` gives particles (a burst does not need it)
  float duration = 0;      // [seconds] after this much emitting, playing stops; 0: no end
  int32_t maxParticles = 200;

  float lifetime = 1;                 // [seconds]
  float lifetimeSpread = 0;           // [seconds] each particle's life is lifetime ± up to this
  Vector3 direction = Vector3::Up();  // [emitter space] the middle of the spray
  float spreadAngle = 30;             // [degrees] largest angle away from `direction`; 180 all round
  float speed = 2;                    // [world units per second]
  float speedSpread = 0;              // [world units per second] ± up to this
  Vector3 shapeSize;                  // [world units] particles are born anywhere in this box around the object
  float gravity = 0;                  // [world units per second squared] pulls down (-y); negative lifts
  float drag = 0;                     // [per second] share of the speed lost each second
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float startSize = 0.2f;  // [world units] at birth
  float endSize = 0.2f;    // [world units] at the end of a life

  Ref<Sprite> sprite;  // none: a soft round dot
  Space space = Space::World;
  bool realTime = false;         // ages on real time, so it goes on during a pause or a hit-stop
  bool destroyWhenDone = false;  // the object goes once it gives no more and the last particle died

  static void Register();
  void OnEnable() override;
  void OnDisable() override;  // clears: a burst shown again starts afresh, not with stale particles
  void Update() override;

  // Gives `count` particles now, wherever the emitter stands (whether playing or not).
  void Emit(int32_t count);
  void Play();
  void Stop();   // stops giving; the live particles run out their lives
  void Clear();  // removes every live particle

  const ParticlePool& Pool() const { return pool; }
  ParticleMotion Motion() const { return {gravity, drag, startColor, endColor, startSize, endSize}; }
  // Where a particle at `position` [simulation space] is in the world.
  Vector3 ToWorld(const Vector3& position) const;

  // One step of `dt` [seconds]: what Update does, for tests and benchmarks.
  void Advance(float dt);

 private:
  void EmitOne();

  ParticlePool pool;
  float owed = 0;        // particles due from `rate` but not yet given (a fraction)
  float emitting = 0;    // [seconds] since Play
  Vector3 lastPosition;  // [world] where the object was last frame, for ratePerUnit
  bool placed = false;   // lastPosition is known
};

}  // namespace qd
