/*
 * Drives a blur size and a tint colour on an image's material over time. Start takes the image's
 * material instance, resets it and starts the fade-in. Both directions share one sequence, which
 * closes in on its targets step by step and then sets them exactly.
 */
#include "ui/BlurFade.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"
#include "platform/time/Time.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Material.h"

namespace qd {

namespace {
constexpr const char* sizeProperty = "_Size";
constexpr const char* colorProperty = "_Color";
}  // namespace

void BlurFade::Register() {
  TypeBuilder<BlurFade>("BlurFade")
      .Field("strength", &BlurFade::strength)
      .Field("fadeLength", &BlurFade::fadeLength)
      .Field("tint", &BlurFade::tint)
      .Field("material", &BlurFade::material)
      .Field("timeout", &BlurFade::timeout)
      .Op("FadeIn", &BlurFade::StartFadeIn)
      .Op("FadeOut", &BlurFade::StartFadeOut);
}

void BlurFade::Start() {
  // The image's own copy, so other images sharing the material keep their look.
  if (auto* image = GetComponent<Image>()) material = &image->GetMaterialInstance();
  if (Material* m = material.Get()) {
    // Fade starts from whatever the material holds, so the first fade-in needs this known starting
    // point.
    m->SetFloat(sizeProperty, 0);
    m->SetColor(colorProperty, Color::White());
  }
  StartSequence(FadeIn(), "FadeIn");
}

Sequence BlurFade::FadeIn() { return Fade(true); }

Sequence BlurFade::FadeOut() { return Fade(false); }

Sequence BlurFade::Fade(bool in) {
  timeout = fadeLength;
  // A length of 0 or less never enters the loop, so no speed is needed.
  const float speed = fadeLength > 0 ? (1.0f / fadeLength) * 3.0f : 0.0f;
  while (timeout > 0) {
    const float dt = GetTime().deltaTime;
    // Each step covers a share of the remaining gap. With fadeLength 2 the speed is 1.5, so a 0.02
    // s frame closes 3% of it; after 100 such frames about 5% is left.
    const float t = std::clamp(dt * speed, 0.0f, 1.0f);
    if (Material* m = material.Get()) {
      const float size = m->GetFloat(sizeProperty);
      const Color color = m->GetColor(colorProperty);
      m->SetFloat(sizeProperty, size + (TargetSize(in) - size) * t);
      m->SetColor(colorProperty, Color::Lerp(color, TargetColor(in), t));
    }
    timeout -= dt;
    co_await WaitSeconds(dt);
  }
  // Closes the gap the steps leave, and is the whole fade when fadeLength is 0 or less.
  if (Material* m = material.Get()) {
    m->SetFloat(sizeProperty, TargetSize(in));
    m->SetColor(colorProperty, TargetColor(in));
  }
}

void BlurFade::StartFadeIn() { StartSequence(FadeIn(), "FadeIn"); }

void BlurFade::StartFadeOut() { StartSequence(FadeOut(), "FadeOut"); }

}  // namespace qd
