#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace qd {

class Image;
class QFLevelIcon;
class Text;

// The level progress strip: a header with the level number, a fill bar, and icons for the
// block of levels that holds the current one (finished, current and coming levels tinted apart).
class QFLevelProgression : public Component {
 public:
  Ref<Text> levelText;
  Ref<Image> progressBar;             // filled image, 0 empty .. 1 full
  Color frameColor = Color::White();  // a finished level's icon
  Color innerColor = Color::White();
  Color frameColorCurrent = Color::White();  // the current level's icon
  Color innerColorCurrent = Color::White();
  Color frameColorDisabled = Color::White();  // a coming level's icon
  Color innerColorDisabled = Color::White();
  std::vector<Ref<QFLevelIcon>> levelIcons;  // left to right

  static void Register();
  // Shows the strip for the level with the 0-based index levelIndex.
  void SetLevel(int32_t levelIndex);
};

}  // namespace qd
