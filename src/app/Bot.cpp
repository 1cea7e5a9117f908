#include "app/Bot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "app/CombatScreen.h"
#include "flow/QFGameController.h"
#include "hero/KRPlayer.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/time/Time.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/EventSystem.h"
#include "ui/OnBoardingManager.h"
#include "ui/QFExplanationCard.h"
#include "ui/RateGame.h"
#include "world/QFBreakable.h"
#include "world/QFCheckpoint.h"
#include "world/QFCoin.h"
#include "world/QFEnemy.h"
#include "world/QFGate.h"
#include "world/QFHeart.h"
#include "world/QFTrap.h"

namespace qd {

namespace {

// The screens whose control the bot clicks, and the operation that control is expected to be
// bound to (a screen with several buttons is told apart by it). The rate prompt comes first: it
// can open over the others, and a person who does not want to rate taps "later".
struct ScreenControl {
  Object* screen;
  std::string_view operation;
};

bool Clickable(const Button& button) { return button.IsActiveAndEnabled() && button.IsInteractable(); }

bool BoundTo(const Button& button, std::string_view operation) {
  for (const EventBinding& binding : button.onClick.Bindings())
    if (binding.operation != nullptr && binding.operation->name == operation) return true;
  return false;
}

// The control of a shown screen: the clickable button bound to the screen's operation, else its
// first clickable button.
Button* ControlOf(const Object& screen, std::string_view operation) {
  Button* first = nullptr;
  for (Button* button : screen.GetComponentsInChildren<Button>()) {
    if (!Clickable(*button)) continue;
    if (BoundTo(*button, operation)) return button;
    if (first == nullptr) first = button;
  }
  return first;
}

struct ShownScreen {
  Object* screen = nullptr;
  Button* control = nullptr;  // null while it offers none
};

ShownScreen FindShownScreen(World& world) {
  const QFGameController* controller = world.FindObjectOfType<QFGameController>();
  if (controller == nullptr) return {};
  const RateGame* rate = controller->rateGame.Get();
  const ScreenControl screens[] = {
      {rate != nullptr ? rate->ratePanel.Get() : nullptr, "ShowLater"},
      {controller->gameOverObject.Get(), "RestartLevel"},
      {controller->levelCompleteObject.Get(), "NextLevel"},
  };
  for (const ScreenControl& entry : screens)
    if (entry.screen != nullptr && entry.screen->IsActiveInHierarchy())
      return {entry.screen, ControlOf(*entry.screen, entry.operation)};
  return {};
}

float HorizontalDistance(const Vector3& a, const Vector3& b) { return Vector2{a.x - b.x, a.z - b.z}.Magnitude(); }

}  // namespace

Bot::Bot(Options::BotAnswers answers, uint32_t seed) : answers(answers), random(seed) {}

double Bot::Uniform(double low, double high) {
  // From the raw 32-bit draws, so every standard library gives the same sequence.
  const double unit = static_cast<double>(random()) / static_cast<double>(std::numeric_limits<uint32_t>::max());
  return low + (high - low) * unit;
}

bool Bot::AnswerRight() {
  switch (answers) {
    case Options::BotAnswers::Correct:
      return true;
    case Options::BotAnswers::Wrong:
    case Options::BotAnswers::None:
      return false;
    case Options::BotAnswers::Mixed:
      return Uniform(0, 1) < rightAnswerChance;
  }
  return true;
}

void Bot::Act(World& world) {
  const double now = world.time.realtimeSinceStartup;
  if (HandleScreenControl(world, now)) return;

  KRPlayer* hero = CombatScreen::Hero(world);
  if (hero != nullptr && hero->inCombat) {
    // The hero ignores the finger in a combat; the next walk starts with a fresh press.
    Lift(world);
    Fight(world, now);
    TapThroughTutorial(world, now);
    return;
  }
  TapThroughTutorial(world, now);
  questionSeen = false;
  answerDue.reset();

  const bool canWalk = hero != nullptr && !hero->isDead && hero->IsActiveAndEnabled() && world.time.timeScale > 0;
  if (canWalk) {
    const Vector3 from = hero->GetTransform().GetPosition();
    const Component* current = goal.Get();
    const bool goalLost = goalSet && (current == nullptr || !StillWanted(*current));
    if (!goalFrame || goalLost || world.time.frameCount - *goalFrame >= replanFrames) {
      goal = WalkTarget(world, from);
      goalSet = goal.Get() != nullptr;
      goalFrame = world.time.frameCount;
      traps.clear();
      for (const QFTrap* trap : world.FindObjectsOfType<QFTrap>())
        if (trap->IsActiveAndEnabled()) traps.push_back(trap->GetTransform().GetPosition());
    }
    if (const Component* target = goal.Get()) {
      Walk(world, from, target->GetTransform().GetPosition());
      return;
    }
  }
  goal.Reset();
  goalSet = false;
  goalFrame.reset();
  Lift(world);
}

bool Bot::HandleScreenControl(World& world, double now) {
  const ShownScreen shown = FindShownScreen(world);
  if (shown.screen == nullptr) {
    control.Reset();
    clickedScreen.Reset();
    return false;
  }
  Lift(world);
  // One click per showing: the level-complete screen stays up a moment after its click.
  if (shown.screen == clickedScreen.Get() || shown.control == nullptr) return true;
  if (control.Get() != shown.control) {
    control = shown.control;
    controlDue = now + Uniform(minControlDelay, maxControlDelay);
  }
  if (now + Time::dueTolerance < controlDue) return true;
  EventSystem* events = EventSystem::Current(world);
  if (events != nullptr && events->Click(shown.control->GetObject()))
    clickedScreen = shown.screen;
  else
    control.Reset();  // a click that did not go in is tried again after a fresh wait
  return true;
}

bool Bot::TutorialHolds(const World& world) {
  // The tutorial holds the game (time scale 0) while a message waits for a tap or an answer.
  const OnBoardingManager* tutorial = OnBoardingManager::Instance.Get();
  return tutorial != nullptr && tutorial->isOnBoardingActive && world.time.timeScale <= 0;
}

bool Bot::TutorialWantsAnswer(const World& world) {
  const OnBoardingManager* tutorial = OnBoardingManager::Instance.Get();
  return TutorialHolds(world) && !tutorial->chooseAnswer;
}

void Bot::TapThroughTutorial(World& world, double now) {
  if (tapping) {
    world.input.QueuePointer(PointerAction::Up, tapPoint);
    tapping = false;
    return;
  }
  if (!TutorialHolds(world) || held) {
    tapDue.reset();
    return;
  }
  if (!tapDue) tapDue = now + Uniform(minControlDelay, maxControlDelay);
  if (now + Time::dueTolerance < *tapDue) return;
  tapDue.reset();
  tapPoint = FreeScreenPoint(world);
  world.input.QueuePointer(PointerAction::Down, tapPoint);
  tapping = true;
}

void Bot::Fight(World& world, double now) {
  // An explanation card holds the fight until it is tapped away; a reader takes a moment.
  QFExplanationCard* card = world.FindObjectOfType<QFExplanationCard>();
  if (card != nullptr && card->IsOpen()) {
    if (!cardDue) cardDue = now + Uniform(minControlDelay, maxControlDelay);
    if (now + Time::dueTolerance >= *cardDue) {
      cardDue.reset();
      card->Dismiss();
    }
    return;
  }
  cardDue.reset();
  if (!CombatScreen::QuestionOpen(world)) {
    questionSeen = false;
    answerDue.reset();
    return;
  }
  if (!questionSeen) {
    questionSeen = true;
    answerTroubleTold = false;
    answerDue.reset();
    if (answers != Options::BotAnswers::None) {
      answerDue = now + Uniform(minAnswerDelay, maxAnswerDelay);
      answerRight = AnswerRight();
    }
  }
  // The first-combat tutorial holds the game until an answer is chosen, so even --bot-answers
  // none gives one there (a wrong one).
  if (!answerDue && TutorialWantsAnswer(world)) {
    answerDue = now + Uniform(minAnswerDelay, maxAnswerDelay);
    answerRight = AnswerRight();
  }
  if (!answerDue || now + Time::dueTolerance < *answerDue) return;
  answerDue.reset();
  const size_t choices = CombatScreen::ClickableAnswers(world, answerRight).size();
  const size_t choice = choices > 1 ? random() % choices : 0;
  const std::string problem = CombatScreen::ClickAnswer(world, answerRight, choice);
  if (problem.empty()) return;
  // Something covers the buttons, or there is no option of that kind: try again a moment
  // later, as a person would, until the question times out.
  if (!answerTroubleTold) Debug::LogWarning("bot: could not answer: " + problem);
  answerTroubleTold = true;
  answerDue = now + Uniform(minAnswerDelay, maxAnswerDelay);
}

bool Bot::StillWanted(const Component& goal) {
  if (!goal.IsActiveAndEnabled() || goal.GetObject().IsDestroyed()) return false;
  if (const auto* coin = dynamic_cast<const QFCoin*>(&goal)) return !coin->isPicked;
  if (const auto* heart = dynamic_cast<const QFHeart*>(&goal)) return !heart->isPicked;
  if (const auto* pot = dynamic_cast<const QFBreakable*>(&goal)) return !pot->isBroken;
  if (const auto* checkpoint = dynamic_cast<const QFCheckpoint*>(&goal)) return !checkpoint->isPicked;
  if (const auto* gate = dynamic_cast<const QFGate*>(&goal)) return gate->isOpen;
  return true;
}

Component* Bot::WalkTarget(World& world, const Vector3& from) const {
  NavMesh* mesh = NavigationSystem::For(world).Mesh();
  Component* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  const auto consider = [&](Component& component, float reach) {
    if (!StillWanted(component)) return;
    const float distance = PathDistance(mesh, from, component.GetTransform().GetPosition());
    if (distance <= reach && distance < bestDistance) {
      bestDistance = distance;
      best = &component;
    }
  };
  const float anywhere = std::numeric_limits<float>::max() / 2;
  const auto considerPickups = [&](float reach) {
    for (QFCoin* coin : world.FindObjectsOfType<QFCoin>()) consider(*coin, reach);
    for (QFHeart* heart : world.FindObjectsOfType<QFHeart>()) consider(*heart, reach);
  };
  // What a fight just dropped is picked up before it fades.
  considerPickups(grabReach);
  if (best != nullptr) return best;
  // A disabled monster (one that beat the hero, until the level restarts) starts no combat. The
  // checkpoint counts as one more place on the way, so it is touched in passing.
  for (QFEnemy* enemy : world.FindObjectsOfType<QFEnemy>()) consider(*enemy, anywhere);
  for (QFCheckpoint* checkpoint : world.FindObjectsOfType<QFCheckpoint>()) consider(*checkpoint, anywhere);
  if (best != nullptr) return best;
  considerPickups(pickupReach);
  for (QFBreakable* pot : world.FindObjectsOfType<QFBreakable>()) consider(*pot, pickupReach);
  if (best != nullptr) return best;
  for (QFGate* gate : world.FindObjectsOfType<QFGate>()) consider(*gate, anywhere);
  return best;
}

float Bot::PathDistance(NavMesh* mesh, const Vector3& from, const Vector3& to) {
  std::vector<Vector3> corners;
  if (mesh == nullptr || !PathCorners(*mesh, from, to, corners)) return HorizontalDistance(from, to);
  float length = 0;
  Vector3 last = from;
  for (const Vector3& corner : corners) {
    length += HorizontalDistance(last, corner);
    last = corner;
  }
  // The goal may stand off the mesh (a pot cuts itself out of it): the rest is a straight line.
  return length + HorizontalDistance(last, to);
}

bool Bot::PathCorners(const NavMesh& mesh, const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) {
  const Vector3 reach{2, 4, 2};
  NavMesh::Point start;
  NavMesh::Point end;
  if (!mesh.FindNearest(from, reach, start) && !mesh.FindNearestAnywhere(from, start)) return false;
  if (!mesh.FindNearest(to, reach, end) && !mesh.FindNearestAnywhere(to, end)) return false;
  return mesh.FindPath(start, end, corners);
}

Vector3 Bot::SteerPoint(World& world, const Vector3& from, const Vector3& to) const {
  NavMesh* mesh = NavigationSystem::For(world).Mesh();
  std::vector<Vector3> corners;
  if (mesh == nullptr || !PathCorners(*mesh, from, to, corners)) return to;
  // The first corner far enough ahead to give a direction; past the last one, the goal itself.
  Vector3 point = to;
  for (const Vector3& corner : corners) {
    if (HorizontalDistance(from, corner) > cornerReached) {
      point = corner;
      break;
    }
  }
  return AroundTraps(from, point);
}

Vector3 Bot::AroundTraps(const Vector3& from, const Vector3& toward) const {
  // A trap close to the next stretch is passed beside it, on the side the line already leans
  // to; a trap under the goal itself cannot be helped.
  Vector2 direction{toward.x - from.x, toward.z - from.z};
  const float length = direction.Magnitude();
  if (length < Vector2::minLength) return toward;
  direction = direction * (1 / length);
  for (const Vector3& center : traps) {
    const Vector2 offset{center.x - from.x, center.z - from.z};
    const float along = offset.x * direction.x + offset.y * direction.y;
    if (along <= 0 || along > std::min(length, trapLookAhead)) continue;
    const float across = offset.x * -direction.y + offset.y * direction.x;
    if (std::abs(across) >= trapClearance) continue;
    if (HorizontalDistance(center, toward) < trapClearance) continue;
    const float side = across >= 0 ? -1.0f : 1.0f;
    const Vector2 normal{-direction.y * side, direction.x * side};
    return Vector3{center.x + normal.x * trapClearance, toward.y, center.z + normal.y * trapClearance};
  }
  return toward;
}

void Bot::Walk(World& world, const Vector3& from, const Vector3& to) {
  if (tapping) return;
  if (!held) {
    // The press alone this frame: the joystick takes where it lands as the drag's start.
    pressPoint = FreeScreenPoint(world);
    fingerPoint = pressPoint;
    world.input.QueuePointer(PointerAction::Down, pressPoint);
    held = true;
    return;
  }
  // The joystick reads screen right as world +x and screen up as world +z.
  const Vector3 toward = SteerPoint(world, from, to);
  const Vector2 direction{toward.x - from.x, toward.z - from.z};
  const float length = direction.Magnitude();
  if (length < Vector2::minLength) return;
  const Vector2 point = pressPoint + direction * (dragLength / length);
  if (point == fingerPoint) return;
  world.input.QueuePointer(PointerAction::Move, point);
  fingerPoint = point;
}

void Bot::Lift(World& world) {
  if (!held) return;
  world.input.QueuePointer(PointerAction::Up, fingerPoint);
  held = false;
}

Vector2 Bot::FreeScreenPoint(World& world) const {
  const float width = static_cast<float>(world.screen.width);
  const float height = static_cast<float>(world.screen.height);
  const Vector2 candidates[] = {{0.5f, 0.5f}, {0.5f, 0.35f}, {0.5f, 0.65f}, {0.3f, 0.5f}, {0.7f, 0.5f}};
  const EventSystem* events = EventSystem::Current(world);
  for (const Vector2& fraction : candidates) {
    const Vector2 point{fraction.x * width, fraction.y * height};
    if (events == nullptr || events->RaycastAll(point).empty()) return point;
  }
  return {0.5f * width, 0.5f * height};
}

}  // namespace qd
