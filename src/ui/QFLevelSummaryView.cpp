/*
 * Animates the level summary from elapsed real time. OnEnable resets the labels, stars and clock;
 * the first Update calls Capture, which reads the numbers written into the labels meanwhile as
 * targets and takes stars and rank shares from the game controller. Each Update then works out the
 * whole picture from the time since showing, so a slow frame skips ahead without changing where
 * things end.
 */
#include "ui/QFLevelSummaryView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "flow/QFGameController.h"
#include "hero/KRPlayer.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/TextFormat.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace qd {

namespace {

const Color starLit{1, 0.85f, 0.25f, 1};
const Color starDim{0.25f, 0.24f, 0.3f, 0.9f};

// Reads leading digits, so "0012" gives 12; text that does not start with a number, or one too big
// for int32_t, leaves 0.
int32_t ParseNumber(const std::string& text) {
  int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// A quick rise that settles: counting slows as it lands.
float EaseOut(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return 1 - (1 - t) * (1 - t) * (1 - t);
}

}  // namespace

void QFLevelSummaryView::Register() {
  TypeBuilder<QFLevelSummaryView>("QFLevelSummaryView")
      .Field("figures", &QFLevelSummaryView::figures)
      .Field("stars", &QFLevelSummaryView::stars)
      .Field("rankFill", &QFLevelSummaryView::rankFill)
      .Field("rankText", &QFLevelSummaryView::rankText)
      .Field("continueButton", &QFLevelSummaryView::continueButton)
      .Field("countSeconds", &QFLevelSummaryView::countSeconds)
      .Field("stagger", &QFLevelSummaryView::stagger);
}

int32_t QFLevelSummaryView::StarsFor(int32_t right, int32_t asked) {
  if (asked <= 0 || right >= asked) return 3;
  // Compares right / asked with 2/3 in whole numbers, widened so the products cannot overflow: 7
  // of 10 gives 21 >= 20, two stars; 6 of 10 gives 18, one star.
  return static_cast<int64_t>(right) * 3 >= static_cast<int64_t>(asked) * 2 ? 2 : 1;
}

float QFLevelSummaryView::RankShare(KRPlayer& player, int32_t xp) {
  xp = std::max(xp, 0);
  const int32_t rank = player.CalculateRankFromXP(xp);
  // The rank only grows with experience: the least experience of this rank and of the next.
  const auto firstWith = [&](auto reached) {
    // Binary search over the experience values, in 64 bits so lo + hi cannot overflow. It relies
    // on the test staying true once it turns true, and returns INT32_MAX when no smaller value
    // passes.
    int64_t lo = 0, hi = INT32_MAX;
    while (lo < hi) {
      const int64_t mid = (lo + hi) / 2;
      if (reached(player.CalculateRankFromXP(static_cast<int32_t>(mid))))
        hi = mid;
      else
        lo = mid + 1;
    }
    return lo;
  };
  const int64_t low = firstWith([&](int32_t r) { return r >= rank; });
  const int64_t high = firstWith([&](int32_t r) { return r > rank; });
  if (high <= low) return 1;
  // If this rank starts at 100 and the next at 300, 150 experience gives 50 / 200 = 0.25.
  return std::clamp(static_cast<float>(xp - low) / static_cast<float>(high - low), 0.0f, 1.0f);
}

void QFLevelSummaryView::OnEnable() {
  // The controller writes the figures right after showing the screen: read them on the first tick.
  captured = false;
  finished = false;
  shownAt = GetTime().realtimeSinceStartup;
  // Zeroed before the controller writes, so a label it leaves alone counts to 0 and not to an old
  // figure.
  for (const Ref<Text>& label : figures)
    if (Text* t = label.Get()) t->text = TextFormat::PadNumber(0, 4);
  for (const Ref<Image>& star : stars)
    if (Image* image = star.Get()) {
      image->color = starDim;
      image->GetTransform().localScale = Vector3::One();
    }
  if (Object* button = continueButton.Get()) button->GetTransform().localScale = Vector3::One();
}

void QFLevelSummaryView::Capture() {
  captured = true;
  counted.clear();
  for (const Ref<Text>& label : figures)
    if (Text* t = label.Get()) counted.push_back({label, ParseNumber(t->text)});
  // Without a controller the view shows three stars and an empty bar.
  earned = 3;
  shareFrom = shareTo = 0;
  if (const QFGameController* game = GetWorld().FindObjectOfType<QFGameController>()) {
    earned = StarsFor(game->levelRightAnswers, game->levelQuestions);
    if (KRPlayer* hero = game->player.Get()) {
      shareFrom = RankShare(*hero, game->levelStartXP);
      // After a rank-up the bar runs to full instead of to the share of the new rank.
      shareTo = hero->currentRank != hero->CalculateRankFromXP(std::max(game->levelStartXP, 0))
                    ? 1.0f
                    : RankShare(*hero, hero->currentXP);
      if (Text* t = rankText.Get())
        t->text = "RANK " + std::to_string(hero->currentRank) + "   +" +
                  std::to_string(std::max(0, hero->currentXP - game->levelStartXP)) + " XP";
    }
  }
  // Shown at once too, in case the player taps through before the first tick.
  for (const Figure& f : counted)
    if (Text* t = f.label.Get()) t->text = TextFormat::PadNumber(0, 4);
}

float QFLevelSummaryView::Elapsed() const { return static_cast<float>(GetTime().realtimeSinceStartup - shownAt); }

void QFLevelSummaryView::Update() {
  if (!captured) Capture();
  const float t = Elapsed();
  for (size_t i = 0; i < counted.size(); ++i) {
    // Label i starts i * stagger late; EaseOut clamps the negative time before that to 0. Halfway
    // through its count the share is 1 - 0.125 = 0.875, so a target of 80 shows 70.
    const float share = EaseOut((t - stagger * static_cast<float>(i)) / std::max(countSeconds, 0.01f));
    const auto shown = static_cast<int32_t>(std::lround(static_cast<double>(counted[i].target) * share));
    if (Text* label = counted[i].label.Get()) label->text = TextFormat::PadNumber(shown, 4);
  }
  // With three figures and the default times this is 1.3 s, shortly after the last label lands at
  // 1.1 s.
  const float countsDone = countSeconds + stagger * static_cast<float>(counted.size());
  if (Image* fill = rankFill.Get()) {
    fill->SetFillAmount(shareFrom + (shareTo - shareFrom) * EaseOut(t / std::max(countsDone, 0.01f)));
  }
  // Each earned star pops in after the counting, one after another.
  for (size_t k = 0; k < stars.size(); ++k) {
    Image* star = stars[k].Get();
    if (star == nullptr) continue;
    const float since = t - countsDone - stagger * static_cast<float>(k);
    const bool lit = static_cast<int32_t>(k) < earned && since >= 0;
    star->color = lit ? starLit : starDim;
    // Swells and settles within a quarter second: at 0.125 s the scale is 1 + 0.35 * 0.5 * 1 =
    // 1.175, and from 0.25 s on it is 1.
    const float pop =
        lit ? 1 + 0.35f * std::max(0.0f, 1 - since / 0.25f) * std::sin(std::min(since / 0.25f, 1.0f) * 3.14159f) : 1;
    star->GetTransform().localScale = Vector3{pop, pop, 1};
  }
  // Counts every star slot, lit or not, so the button waits equally long for any result: 1.3 + 0.6
  // + 0.2 = 2.1 s with three stars.
  const float ready = countsDone + stagger * static_cast<float>(stars.size()) + 0.2f;
  finished = t >= ready;
  if (Object* button = continueButton.Get()) {
    // Measured from ready, so the sine starts at 0 and the button does not jump.
    const float pulse = finished ? 1 + 0.06f * std::sin((t - ready) * 6.0f) : 1;
    button->GetTransform().localScale = Vector3{pulse, pulse, 1};
  }
}

}  // namespace qd
