/*
 * Turns one level index into the whole look of the strip. SetLevel finds where the index falls in
 * a block as long as levelIcons, then walks the icons once, numbering them and tinting each by its
 * place before, at or after that slot. It keeps no record of the level, so a change of level needs
 * a new call.
 */
#include "flow/QFLevelProgression.h"

#include <string>

#include "flow/QFLevelIcon.h"
#include "platform/anim/Animator.h"
#include "platform/data/TypeBuilder.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace qd {

void QFLevelProgression::Register() {
  TypeBuilder<QFLevelProgression>("QFLevelProgression")
      .Field("levelText", &QFLevelProgression::levelText)
      .Field("progressBar", &QFLevelProgression::progressBar)
      .Field("frameColor", &QFLevelProgression::frameColor)
      .Field("innerColor", &QFLevelProgression::innerColor)
      .Field("frameColorCurrent", &QFLevelProgression::frameColorCurrent)
      .Field("innerColorCurrent", &QFLevelProgression::innerColorCurrent)
      .Field("frameColorDisabled", &QFLevelProgression::frameColorDisabled)
      .Field("innerColorDisabled", &QFLevelProgression::innerColorDisabled)
      .Field("levelIcons", &QFLevelProgression::levelIcons)
      .Op("SetLevel", &QFLevelProgression::SetLevel);
}

// With six icons and index 7, m is 1: the header reads LEVEL 8, the labels run from 7 to 11, the
// sixth stays blank, and the second icon gets the current tint.
void QFLevelProgression::SetLevel(int32_t levelIndex) {
  // Widened to 64 bits so that adding 1 to the largest index cannot overflow before the cast back.
  const int64_t level = levelIndex;
  const int64_t n = static_cast<int64_t>(levelIcons.size());
  // Without icons the remainder below would divide by zero; the header and bar then keep what they
  // showed.
  if (n == 0) return;
  // The remainder is kept in 0..n-1 so a negative index still picks an icon.
  const int64_t m = ((level % n) + n) % n;
  const std::string header = "LEVEL " + std::to_string(static_cast<int32_t>(level + 1));
  for (int64_t i = 0; i < n; ++i) {
    if (Text* text = levelText.Get()) text->text = header;
    if (Image* bar = progressBar.Get()) bar->SetFillAmount(static_cast<float>(level) / static_cast<float>(n));

    QFLevelIcon* icon = levelIcons.at(static_cast<size_t>(i)).Get();
    if (icon == nullptr) continue;
    Text* label = icon->levelText.Get();
    if (label != nullptr) label->text = std::to_string(static_cast<int32_t>(level - m + i + 1));
    Color frame = frameColorDisabled;
    Color inner = innerColorDisabled;
    if (i < m) {
      frame = frameColor;
      inner = innerColor;
    } else if (i == m) {
      frame = frameColorCurrent;
      inner = innerColorCurrent;
      if (Animator* bounce = icon->iconAnimator.Get()) bounce->Play("Bounce");
    }
    if (Image* image = icon->iconFrame.Get()) image->color = frame;
    if (Image* image = icon->iconInner.Get()) image->color = inner;
    // The last icon of the strip never shows a number.
    if (i == n - 1 && label != nullptr) label->text.clear();
  }
}

}  // namespace qd
