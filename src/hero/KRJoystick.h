#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qd {

class Canvas;
class KRPlayer;
class NavMeshAgent;
class RectTransform;

// The touch joystick: a drag anywhere on the screen steers the hero's navigation agent.
class KRJoystick : public Component {
 public:
  Ref<KRPlayer> player;           // the hero, found before the first tick
  Ref<Object> playerTransform;    // the hero's object, whose transform is steered
  Ref<NavMeshAgent> playerAgent;  // the hero's agent, handed over by the hero
  Vector2 initialTapPosition;     // [pixels] where the finger went down
  Vector2 currentTapPosition;     // [pixels] where the finger is now
  Vector2 dragDirection;          // unit vector from the press toward the finger, or zero
  Vector3 cameraDirection;        // (drag x, drag y, 0) while steering, read by the camera rig
  Ref<Canvas> joystickcanvas;     // the overlay that holds the joystick graphic
  Ref<RectTransform> joystickBase;
  Ref<RectTransform> joystickCenter;
  Ref<RectTransform> joystickDirection;
  float joystickSize = 0;  // [pixels] radius of the ring
  // Scales the drag before it is normalised, so it only moves the threshold below which a drag
  // counts as none.
  float joystickDragDistance = 5;
  float rotateSensitivity = 50;  // share of the hero's turn per second of scaled time
  float idleTime = 5;            // [seconds] without a drag before the idle hint shows
  float idleTimeCount = 5;       // [seconds] left before the idle hint shows
  Ref<Object> idleObject;        // the idle hint

  static void Register();
  void Start() override;
  // Counts the idle hint down [seconds of scaled time] and shows it once the count runs out. A
  // finger lifted while the hero's tick stood still (time stopped) is released here.
  void Update() override;
  // The graphic goes with the steering: a joystick switched off (combat, death, settings) has
  // no finger on it.
  void OnDisable() override;
  // One steering step; the hero runs it every frame while time runs. Screen right steers toward
  // world +x and screen up toward world +z, whatever the camera: the rig always looks along +z.
  // A press that lands on a widget (a button, a popup, the console) does not steer.
  void CalculateDirection();
  bool IsSteering() const { return steering; }

 private:
  void Press(const Vector2& pointer);
  void Hold(const Vector2& pointer);
  void Release();
  void TurnHero(const Vector3& toward);
  void ShowIdleHint(bool show);
  bool PressIsOnWidget() const;

  bool steering = false;  // a press outside the widgets is held
};

}  // namespace qd
