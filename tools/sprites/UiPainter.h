#pragma once
#include "tools/art/Canvas.h"

namespace qd::tools {

// Buttons, panels, banners, bars, switches and the plain shapes the interface stretches and tints.
class UiPainter {
 public:
  static void Button(Canvas& canvas, const Rgba& base);  // 256x72
  static void DarkPanel(Canvas& canvas);                 // 128x128
  static void ParchmentPanel(Canvas& canvas);            // 128x128
  static void MessagePanel(Canvas& canvas);              // 128x128
  enum class BannerKind { Victory, Defeat, LevelComplete };
  static void Banner(Canvas& canvas, BannerKind kind);  // 512x128
  static void BarBack(Canvas& canvas);                  // 128x32
  static void BarFill(Canvas& canvas);                  // 128x32
  static void SoftCircle(Canvas& canvas);               // 128x128
  static void Ring(Canvas& canvas);                     // 128x128
  static void JoystickBase(Canvas& canvas);             // 128x128
  static void JoystickKnob(Canvas& canvas);             // 128x128
  static void LevelIcon(Canvas& canvas, bool current);  // 128x128
  static void FocusFrame(Canvas& canvas);               // 128x128
  static void Switch(Canvas& canvas, bool on);          // 128x64
  static void VerticalGradient(Canvas& canvas);         // 64x256
  static void Vignette(Canvas& canvas);                 // 256x256
};

}  // namespace qd::tools
