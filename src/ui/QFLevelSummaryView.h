#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Image;
class KRPlayer;
class QFGameController;
class Text;
class Object;

// Brings the level-complete screen to life once it shows: the figures count up from zero to what
// the game controller wrote, stars light one by one for the level's share of right answers, the
// experience gained fills the rank bar, and CONTINUE pulses once everything has landed. Runs on
// real time, so it plays the same whatever the fade does to the time scale.
class QFLevelSummaryView : public Component {
 public:
  std::vector<Ref<Text>> figures;  // labels counted up, in order
  std::vector<Ref<Image>> stars;   // three, left to right
  Ref<Image> rankFill;             // a filled image: the share of the rank reached
  Ref<Text> rankText;              // "RANK n" and the experience gained
  Ref<Object> continueButton;      // pulses when ready
  float countSeconds = 0.7f;       // [seconds of real time] each figure's count
  float stagger = 0.2f;            // [seconds of real time] between figures, and between stars

  static void Register();
  void OnEnable() override;
  void Update() override;

  // Stars for `right` right answers of `asked`: 3 all right (or nothing asked), 2 at least two
  // thirds, 1 otherwise.
  static int32_t StarsFor(int32_t right, int32_t asked);
  // The share of the way from the rank `xp` is at to the next one, in [0, 1].
  static float RankShare(KRPlayer& player, int32_t xp);

  bool Finished() const { return finished; }

 private:
  struct Figure {
    Ref<Text> label;
    int32_t target = 0;
  };

  void Capture();
  float Elapsed() const;

  bool captured = false;
  bool finished = false;
  double shownAt = 0;  // [seconds of real time]
  std::vector<Figure> counted;
  int32_t earned = 0;
  float shareFrom = 0, shareTo = 0;
};

}  // namespace qd
