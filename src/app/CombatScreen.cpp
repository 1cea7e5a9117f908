/*
 * Finds the answer buttons a player could press in the hero's current combat and clicks one
 * through the event system. Each query starts from the hero and walks to the combat, its screen
 * and its buttons afresh, so results reflect the present frame and should not be kept.
 */
#include "app/CombatScreen.h"

#include "combat/QFAnswer.h"
#include "combat/QFTriviaCombat.h"
#include "hero/KRPlayer.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/EventSystem.h"

namespace qd {

namespace {

bool Clickable(const Button& button) {
  return !button.IsDestroyed() && button.IsActiveAndEnabled() && button.IsInteractable();
}

}  // namespace

KRPlayer* CombatScreen::Hero(World& world) { return world.FindObjectOfType<KRPlayer>(); }

QFTriviaCombat* CombatScreen::CurrentCombat(World& world) {
  KRPlayer* hero = Hero(world);
  if (hero == nullptr || !hero->inCombat) return nullptr;
  // The hero's own combat reference wins; the world search is only a fallback for when it is
  // empty.
  if (QFTriviaCombat* combat = hero->triviaCombat.Get()) return combat;
  return world.FindObjectOfType<QFTriviaCombat>();
}

std::vector<Button*> CombatScreen::ClickableAnswers(World& world, bool correct) {
  std::vector<Button*> found;
  const QFTriviaCombat* combat = CurrentCombat(world);
  if (combat == nullptr) return found;
  // Buttons are clickable a moment before the screen shows while a combat begins; a player
  // only sees them on the shown screen.
  const Object* screen = combat->triviaScreen.Get();
  // A combat with no screen set skips this check and is judged by its buttons alone.
  if (screen != nullptr && !screen->IsActiveInHierarchy()) return found;
  for (const Ref<Button>& ref : combat->answerButtons) {
    Button* button = ref.Get();
    if (button == nullptr || !Clickable(*button)) continue;
    const QFAnswer* answer = button->GetComponent<QFAnswer>();
    // A button without a QFAnswer counts as neither right nor wrong.
    if (answer != nullptr && answer->isCorrect == correct) found.push_back(button);
  }
  return found;
}

bool CombatScreen::QuestionOpen(World& world) {
  return !ClickableAnswers(world, true).empty() || !ClickableAnswers(world, false).empty();
}

std::string CombatScreen::ClickAnswer(World& world, bool correct, size_t choice) {
  if (CurrentCombat(world) == nullptr) return "no combat is on";
  const std::vector<Button*> buttons = ClickableAnswers(world, correct);
  if (buttons.empty())
    return QuestionOpen(world) ? std::string("no ") + (correct ? "right" : "wrong") + " answer button is clickable"
                               : "no question is waiting for an answer";
  EventSystem* events = EventSystem::Current(world);
  if (events == nullptr) return "there is no event system";
  // Wrapping accepts any choice: 5 with 3 buttons picks index 2. The empty check above keeps the
  // divisor from being zero.
  Button* button = buttons[choice % buttons.size()];
  if (!events->Click(button->GetObject())) return "the click on '" + button->GetObject().name + "' reached no button";
  // An empty string means the click went in; any other result is the reason it did not.
  return {};
}

}  // namespace qd
