/*
 * Bobs an object on a sine of game time, with Start overwriting any stored phase and speed by
 * random draws and leaving range as set.
 */
#include "world/Floater.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

void Floater::Register() {
  TypeBuilder<Floater>("Floater")
      .Field("offset", &Floater::offset)
      .Field("speed", &Floater::speed)
      .Field("range", &Floater::range);
}

void Floater::Start() {
  Random& random = GetWorld().random;
  offset = random.Range(0.0f, 2.0f);
  speed = random.Range(0.4f, 1.6f);
}

void Floater::Update() {
  // Height comes from total time, not accumulated steps: t 2, speed 1, offset 0, range 10 give
  // about 9.1.
  const float t = static_cast<float>(GetTime().time);
  // Replaced, not added to: the object swings about its parent's origin.
  GetTransform().localPosition = Vector3{0, range * std::sin(t * speed + offset), 0};
}

}  // namespace qd
