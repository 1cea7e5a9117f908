#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace qd {

class Button;
class KRPlayer;
class QFTriviaCombat;
class World;

// A combat as a player sees it from outside the game: whether one is on, and which answer
// buttons can be clicked now. Shared by the script's "answer" action and the bot, which both
// click through the event dispatcher as a finger would.
class CombatScreen {
 public:
  // The hero (the first live KRPlayer), or null.
  static KRPlayer* Hero(World& world);
  // The combat the hero is in, or null while no combat is on.
  static QFTriviaCombat* CurrentCombat(World& world);
  // Answer buttons of the current combat that a click would reach now (active, interactable,
  // on a shown question screen) and whose option is right (`correct`) or wrong, in screen order.
  // Empty while no question is asked.
  static std::vector<Button*> ClickableAnswers(World& world, bool correct);
  // Whether a question waits for its answer: some answer button is clickable.
  static bool QuestionOpen(World& world);
  // Clicks the answer button ClickableAnswers(world, correct)[choice % count] through the event
  // dispatcher. Returns an empty string when the click went in, else why nothing was clicked
  // ("no combat is on", ...).
  static std::string ClickAnswer(World& world, bool correct, size_t choice = 0);
};

}  // namespace qd
