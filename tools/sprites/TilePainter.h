#pragma once
#include "tools/art/Canvas.h"

namespace qd::tools {

// The dungeon's surfaces and props: textures that repeat seamlessly across floors and walls
// (their patterns line up with the picture's edges and every variation is periodic in it), and
// pictures of the things standing on them. Deterministic: the same picture on every build.
class TilePainter {
 public:
  static void StoneFloor(Canvas& canvas);  // 2 x 2 worn flagstones with grout
  static void BrickWall(Canvas& canvas);   // four courses of bricks, joints staggered
  static void WoodPlanks(Canvas& canvas);  // upright planks with grain and iron bands
  static void Pot(Canvas& canvas);         // a round clay pot with a rim
  static void Shard(Canvas& canvas);       // a piece of a broken pot
  static void Spikes(Canvas& canvas);      // a row of steel spikes
  static void SpikePlate(Canvas& canvas);  // the holed floor plate the spikes rise from
  static void Coin(Canvas& canvas);        // a gold coin face on
  static void Heart(Canvas& canvas);       // a glossy red heart
  static void Brazier(Canvas& canvas);     // an iron bowl on a stand (the checkpoint)
  static void Portcullis(Canvas& canvas);  // an iron grille in a stone arch (the gate)
};

}  // namespace qd::tools
