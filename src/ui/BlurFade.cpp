#include "ui/BlurFade.h"

#include "platform/data/TypeBuilder.h"
#include "platform/widgets/Material.h"

namespace qd {

void BlurFade::Register() {
  TypeBuilder<BlurFade>("BlurFade")
      .Field("strength", &BlurFade::strength)
      .Field("fadeLength", &BlurFade::fadeLength)
      .Field("tint", &BlurFade::tint)
      .Field("material", &BlurFade::material)
      .Field("timeout", &BlurFade::timeout)
      .Op("FadeIn", &BlurFade::StartFadeIn)
      .Op("FadeOut", &BlurFade::StartFadeOut)
      .NotYetBuilt();
}

Sequence BlurFade::FadeIn() { co_return; }

Sequence BlurFade::FadeOut() { co_return; }

void BlurFade::StartFadeIn() { StartSequence(FadeIn(), "FadeIn"); }

void BlurFade::StartFadeOut() { StartSequence(FadeOut(), "FadeOut"); }

}  // namespace qd
