#pragma once
#include "tools/art/Canvas.h"

namespace qd::tools {

// The faces in combat: the hero and the monster kinds, 128x128, on a transparent ground.
class AvatarPainter {
 public:
  static void Hero(Canvas& canvas);
  static void Slime(Canvas& canvas);
  static void Bat(Canvas& canvas);
  static void Spider(Canvas& canvas);
  static void Golem(Canvas& canvas);
  static void Wraith(Canvas& canvas);
  static void Knight(Canvas& canvas);
};

}  // namespace qd::tools
