#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "app/Options.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qd {

class Button;
class Component;
class NavMesh;
class Object;
class World;

// The built-in player of headless runs (--bot). It plays only through what a person has: a
// finger dragged on the screen to walk, and clicks on widgets through the event dispatcher. It
// never calls the game's operations itself.
//
// Each frame it takes the first of these that applies:
//   1. a screen with a control is shown (rate prompt: later; game over: retry; level complete:
//      continue): lift the finger and, after a moment, click the control;
//   2. the hero is in a combat: lift the finger; once a question is asked, wait a human moment
//      and click an answer of the kind --bot-answers asks for (none: never, so it times out,
//      except a wrong one where the first-combat tutorial holds the game for an answer);
//      while the first-combat tutorial holds the game for a tap, tap a free spot after a moment;
//   3. the hero can walk and there is somewhere to go: hold a finger down and drag it toward
//      the next corner of the navigation mesh's path there, stepping around spike traps;
//   4. otherwise: lift the finger.
// Where to go, nearest by path first: an unpicked coin or heart within grabReach (a fight's
// drops); else a monster that can fight or the checkpoint not yet reached; else an unpicked coin
// or heart or an unbroken pot within pickupReach; else the opened exit gate.
//
// Its random choices (delays, mixed answers, which wrong answer) come from its own generator
// seeded from --seed, so the game's random source sees the same draws with or without it.
class Bot {
 public:
  // Reaction times [seconds of real time].
  static constexpr double minAnswerDelay = 0.5;
  static constexpr double maxAnswerDelay = 1.5;
  static constexpr double minControlDelay = 0.5;  // a screen control shown to its click
  static constexpr double maxControlDelay = 1.5;
  static constexpr double rightAnswerChance = 0.7;  // --bot-answers mixed
  // [pixels] from the press point to the finger while walking; any drag past a few pixels
  // walks at full speed.
  static constexpr float dragLength = 80;
  static constexpr float grabReach = 5;         // [world units of path] pickups taken before anything else
  static constexpr float pickupReach = 12;      // [world units of path] pickups and pots worth a detour
  static constexpr float cornerReached = 0.3f;  // [world units] a path corner this near is passed
  static constexpr float trapClearance = 1.9f;  // [world units] from a trap's center to a safe line
  static constexpr float trapLookAhead = 4;     // [world units] traps farther ahead are dealt with later
  // [frames] between two choices of where to go, a person's glance around; a goal that is gone
  // or taken is dropped at once. Spares the headless runs a search of the level every frame.
  static constexpr int64_t replanFrames = 10;

  Bot(Options::BotAnswers answers, uint32_t seed);

  // Call once per frame once its input is sampled (FrameStage::Input): clicks what is due now
  // and queues the finger's moves, which the next frame samples.
  void Act(World& world);

 private:
  bool HandleScreenControl(World& world, double now);
  void Fight(World& world, double now);
  // While the first-combat tutorial holds the game for a tap: a press and a release a moment later.
  void TapThroughTutorial(World& world, double now);
  static bool TutorialHolds(const World& world);
  static bool TutorialWantsAnswer(const World& world);
  // The level object to walk to, or null.
  Component* WalkTarget(World& world, const Vector3& from) const;
  // The goal is still there and still worth walking to.
  static bool StillWanted(const Component& goal);
  void Walk(World& world, const Vector3& from, const Vector3& to);
  // Where to steer now on the way to `to` [world units]: a path corner, or beside a trap.
  Vector3 SteerPoint(World& world, const Vector3& from, const Vector3& to) const;
  Vector3 AroundTraps(const Vector3& from, const Vector3& toward) const;
  // [world units] along the mesh; the straight line when there is no mesh or path.
  static float PathDistance(NavMesh* mesh, const Vector3& from, const Vector3& to);
  // The straight path's corners, from the start's mesh point to the goal's; false if none.
  static bool PathCorners(const NavMesh& mesh, const Vector3& from, const Vector3& to, std::vector<Vector3>& corners);
  void Lift(World& world);
  // The first of a few screen points with no widget under it, so a press there only steers.
  Vector2 FreeScreenPoint(World& world) const;

  double Uniform(double low, double high);  // both bounds included
  bool AnswerRight();

  Options::BotAnswers answers;
  std::mt19937 random;

  // The finger.
  bool held = false;
  Vector2 pressPoint;   // [pixels]
  Vector2 fingerPoint;  // [pixels] where it was last moved

  // The tutorial's tap: pressed last frame, released this one.
  bool tapping = false;
  Vector2 tapPoint;               // [pixels]
  std::optional<double> tapDue;   // [s of real time]
  std::optional<double> cardDue;  // [s of real time]; when the explanation card is tapped

  // Where it is going, chosen at goalFrame (none: choose now), and the level's traps seen then
  // [world units].
  Ref<Component> goal;
  bool goalSet = false;  // a goal was chosen, so an empty `goal` means it is gone
  std::optional<int64_t> goalFrame;
  std::vector<Vector3> traps;

  // The question being answered: from the frame its buttons became clickable.
  bool questionSeen = false;
  std::optional<double> answerDue;  // [s of real time]; none: no click planned
  bool answerRight = false;
  bool answerTroubleTold = false;  // a failed click of this question was reported

  // The screen control about to be clicked, and the screen clicked while it stays shown.
  Ref<Button> control;
  double controlDue = 0;  // [s of real time]
  Ref<Object> clickedScreen;
};

}  // namespace qd
