#include "platform/graphics/PointLight.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

void PointLight::Register() {
  TypeBuilder<PointLight>("PointLight")
      .Field("color", &PointLight::color)
      .Field("intensity", &PointLight::intensity)
      .Field("range", &PointLight::range)
      .Field("flicker", &PointLight::flicker);
}

float PointLight::StrengthAt(double seconds) const {
  if (flicker <= 0) return intensity;
  // Three unrelated waves, phased by the light's own id, so neighbouring torches do not pulse together.
  const double phase = static_cast<double>(GetObject().GetHandle().index) * 1.7;
  const double t = seconds + phase;
  const double wave = 0.5 * std::sin(t * 11.0) + 0.3 * std::sin(t * 17.3 + 1.1) + 0.2 * std::sin(t * 5.1 + 2.3);
  return intensity * static_cast<float>(1.0 - 0.25 * flicker * (1.0 - wave));
}

}  // namespace qd
