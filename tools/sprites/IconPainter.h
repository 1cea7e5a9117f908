#pragma once
#include "tools/art/Canvas.h"

namespace qd::tools {

// The 64x64 icons. Icons that sit on coloured buttons (settings, sound, music, vibrate) are
// white with grey shading so an image colour can tint them.
class IconPainter {
 public:
  static void Coin(Canvas& canvas);
  static void Heart(Canvas& canvas);
  static void Settings(Canvas& canvas);
  static void Close(Canvas& canvas);
  static void Hand(Canvas& canvas);
  static void Star(Canvas& canvas);
  static void Lock(Canvas& canvas);
  static void Check(Canvas& canvas);
  static void Skull(Canvas& canvas);
  static void Sword(Canvas& canvas);
  static void Clock(Canvas& canvas);
  static void Question(Canvas& canvas);
  static void Sound(Canvas& canvas);
  static void Music(Canvas& canvas);
  static void Vibrate(Canvas& canvas);
  // The log console's kinds of entry: an "i" on blue, a "!" on an amber triangle, a "!" on a
  // red octagon.
  static void Info(Canvas& canvas);
  static void Warning(Canvas& canvas);
  static void Error(Canvas& canvas);
};

}  // namespace qd::tools
