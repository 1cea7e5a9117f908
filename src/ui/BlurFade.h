#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace qd {

class Material;

// Fades the blur and tint of its image's material in and out.
class BlurFade : public Component {
 public:
  float strength = 5;  // blur size reached by the fade-in
  float fadeLength = 2;  // [seconds of scaled time]
  Color tint = Color::Clear();  // colour reached by the fade-in

  static void Register();
  // Returned without running; the caller starts it.
  Sequence FadeIn();
  // Returned without running; the caller starts it.
  Sequence FadeOut();

 private:
  // Reached by name: starts the sequence on this component.
  void StartFadeIn();
  // Reached by name: starts the sequence on this component.
  void StartFadeOut();
  Ref<Material> material;
  float timeout = 0;  // [seconds] left in the running fade
};

}  // namespace qd
