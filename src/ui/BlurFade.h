#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace qd {

class Material;

// Fades the blur and tint of its image's material in and out.
class BlurFade : public Component {
 public:
  float strength = 5;           // blur size reached by the fade-in
  float fadeLength = 2;         // [seconds of scaled time]
  Color tint = Color::Clear();  // colour reached by the fade-in

  static void Register();
  // Takes the image's own material, clears blur and tint, and starts the fade-in.
  void Start() override;
  // Returned without running; the caller starts it.
  Sequence FadeIn();
  // Returned without running; the caller starts it.
  Sequence FadeOut();

 private:
  // Reached by name: starts the sequence on this component.
  void StartFadeIn();
  // Reached by name: starts the sequence on this component.
  void StartFadeOut();
  // Both fades: glides toward the fade-in's targets or toward no blur and no tint.
  Sequence Fade(bool in);
  float TargetSize(bool in) const { return in ? strength : 0.0f; }
  Color TargetColor(bool in) const { return in ? tint : Color::White(); }
  Ref<Material> material;
  float timeout = 0;  // [seconds] left in the running fade
};

}  // namespace qd
