/*
 * Turns a held pointer into a destination, a heading and a camera direction for the hero.
 * CalculateDirection passes the pointer state to Press, Hold and Release, which share the steering
 * flag: Press decides whether it is set, Hold does nothing without it, and Release clears it.
 * Update runs beside them to end steering that was cut short and to count down the idle hint. The
 * navigation agent is switched on by Press and off by Release, so playerAgent must be set for the
 * hero to move.
 */
#include "hero/KRJoystick.h"

#include <algorithm>
#include <cmath>

#include "hero/KRPlayer.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/RectTransform.h"
#include "ui/QFUIManager.h"

namespace qd {

void KRJoystick::Register() {
  TypeBuilder<KRJoystick>("KRJoystick")
      .Field("player", &KRJoystick::player)
      .Field("playerTransform", &KRJoystick::playerTransform)
      .Field("playerAgent", &KRJoystick::playerAgent)
      .Field("initialTapPosition", &KRJoystick::initialTapPosition)
      .Field("currentTapPosition", &KRJoystick::currentTapPosition)
      .Field("dragDirection", &KRJoystick::dragDirection)
      .Field("cameraDirection", &KRJoystick::cameraDirection)
      .Field("joystickcanvas", &KRJoystick::joystickcanvas)
      .Field("joystickBase", &KRJoystick::joystickBase)
      .Field("joystickCenter", &KRJoystick::joystickCenter)
      .Field("joystickDirection", &KRJoystick::joystickDirection)
      .Field("joystickSize", &KRJoystick::joystickSize)
      .Field("joystickDragDistance", &KRJoystick::joystickDragDistance)
      .Field("rotateSensitivity", &KRJoystick::rotateSensitivity)
      .Field("idleTime", &KRJoystick::idleTime)
      .Field("idleTimeCount", &KRJoystick::idleTimeCount)
      .Field("idleObject", &KRJoystick::idleObject)
      .Op("CalculateDirection", &KRJoystick::CalculateDirection);
}

namespace {

constexpr float radiansToDegrees = 57.29578f;
constexpr float arrowArtworkAngle = 45;  // [degrees] the arrow is drawn pointing up and to the right
// Compared with a squared length, so it stands for a length of 0.00001.
constexpr float minTurnSqrLength = 1e-10f;

void SetCanvasEnabled(Canvas* canvas, bool enabled) {
  if (canvas != nullptr) canvas->SetEnabled(enabled);
}

}  // namespace

// The hero is reached through playerAgent, so the agent has to be assigned before this runs;
// without it player and playerTransform keep their values.
void KRJoystick::Start() {
  if (NavMeshAgent* agent = playerAgent.Get()) {
    player = agent->GetComponent<KRPlayer>();
    playerTransform = &agent->GetObject();
  }
  SetCanvasEnabled(joystickcanvas.Get(), false);
  if (RectTransform* ring = joystickBase.Get()) {
    Canvas* canvas = joystickcanvas.Get();
    // The ring's size is in canvas units while pointer positions are in pixels: a ring 200 wide at
    // scale 1.5 gives a radius of 150 pixels.
    const float scale = canvas != nullptr ? canvas->GetScaleFactor() : ring->GetCanvasScale();
    joystickSize = ring->GetSize().x * 0.5f * scale;
  }
  idleTimeCount = idleTime;
  ShowIdleHint(false);
}

void KRJoystick::Update() {
  const Input& input = GetWorld().input;
  // A finger lifted while the hero's tick stood still, or a hero that stopped steering (its
  // death), ends the steering here: no graphic or look-ahead is left behind.
  const KRPlayer* hero = player.Get();
  // A missing hero reference does not count as a hero that stopped, so it does not end the
  // steering.
  const bool heroSteers = hero == nullptr || hero->IsActiveAndEnabled();
  if (steering && ((!input.GetPointer() && !input.GetPointerDown()) || !heroSteers)) Release();
  if (idleTimeCount > 0)
    idleTimeCount -= GetTime().deltaTime;
  else
    ShowIdleHint(true);
}

void KRJoystick::CalculateDirection() {
  // All three run in every call: the frame of a press is also a held frame, and a press and a
  // release may fall in one frame.
  const Input& input = GetWorld().input;
  // The order matters for a tap within one frame: Press sets the start point Hold measures from,
  // and Release comes last so the agent ends switched off.
  if (input.GetPointerDown()) Press(input.PointerPosition());
  if (input.GetPointer()) Hold(input.PointerPosition());
  if (input.GetPointerUp()) Release();
}

// Unlike Release this leaves the agent's destination and enabled state as they are.
void KRJoystick::OnDisable() {
  steering = false;
  SetCanvasEnabled(joystickcanvas.Get(), false);
  cameraDirection = Vector3::Zero();
}

bool KRJoystick::PressIsOnWidget() const {
  World& world = GetWorld();
  const EventSystem* events = EventSystem::Current(world);
  // Without an event system no press counts as being on a widget, so each one steers.
  return events != nullptr && events->IsPointerOverWidget();
}

void KRJoystick::Press(const Vector2& pointer) {
  // Decided once per press: a drag that starts on free screen keeps steering when it crosses a
  // widget, and one that starts on a widget does not begin to steer after leaving it.
  steering = !PressIsOnWidget();
  if (!steering) return;
  initialTapPosition = pointer;
  SetCanvasEnabled(joystickcanvas.Get(), true);
  if (RectTransform* ring = joystickBase.Get()) ring->SetScreenPosition(initialTapPosition);
  cameraDirection = Vector3::Zero();
  // Release switched the agent off, and Hold gives a destination only to an active one.
  if (NavMeshAgent* agent = playerAgent.Get()) agent->SetEnabled(true);
}

void KRJoystick::Hold(const Vector2& pointer) {
  if (!steering) return;
  if (QFUIManager* ui = QFUIManager::Instance.Get()) {
    ui->DisableDragToMoveText();
    ui->DisableOnboardingHand();
  }
  currentTapPosition = pointer;
  // A drag of (30, 40) is scaled to (150, 200) and normalised to (0.6, 0.8). In the frame of the
  // press both points are equal, so the direction is zero and the hero gets its own position as
  // destination.
  dragDirection = ((currentTapPosition - initialTapPosition) * joystickDragDistance).Normalized();

  // With a radius of 50, a drag of (60, 80) is 100 long, so the knob is put back to the press
  // point plus (30, 40).
  if (RectTransform* knob = joystickCenter.Get()) {
    knob->SetScreenPosition(currentTapPosition);
    // Past the ring the knob stays on it, in the drag direction.
    if (Vector2::Distance(GetWorld().input.PointerPosition(), initialTapPosition) > joystickSize)
      knob->SetScreenPosition(initialTapPosition + dragDirection * joystickSize);
  }
  if (RectTransform* arrow = joystickDirection.Get()) {
    // A drag straight up gives 90 degrees, less the artwork's 45, so the arrow is turned by 45.
    const float theta = std::atan2(dragDirection.y, dragDirection.x);
    arrow->GetTransform().SetEulerAngles({0, 0, theta * radiansToDegrees - arrowArtworkAngle});
  }

  NavMeshAgent* agent = playerAgent.Get();
  if (agent != nullptr && agent->IsActiveAndEnabled()) {
    // One world unit ahead keeps the hero walking at full speed however long the drag is.
    const Vector3 ahead{dragDirection.x, 0, dragDirection.y};
    Object* hero = playerTransform ? playerTransform.Get() : &agent->GetObject();
    // Renewed on each held frame, because the goal is measured from where the hero stands now and
    // would soon be reached.
    agent->SetDestination(hero->GetTransform().GetPosition() + ahead);
    TurnHero(ahead);
    // Keeps the screen axes, with up in y; KRCameraFollow moves y to world z itself.
    cameraDirection = {dragDirection.x, dragDirection.y, 0};
  }

  // Holding still counts as a drag too, so the hint stays away until the finger has been up for
  // the full idleTime.
  idleTimeCount = idleTime;
  ShowIdleHint(false);
}

// Also runs for the release of a press that never steered. If the agent is already off, its
// destination is left alone, so a second call changes nothing further.
void KRJoystick::Release() {
  steering = false;
  SetCanvasEnabled(joystickcanvas.Get(), false);
  if (NavMeshAgent* agent = playerAgent.Get(); agent != nullptr && agent->IsEnabled()) {
    Object* hero = playerTransform ? playerTransform.Get() : &agent->GetObject();
    // Pulls the goal back to the hero before switching off, so the point one unit ahead does not
    // remain as the agent's destination.
    agent->SetDestination(hero->GetTransform().GetPosition());
    agent->SetEnabled(false);
  }
  cameraDirection = Vector3::Zero();
}

void KRJoystick::TurnHero(const Vector3& toward) {
  Object* hero = playerTransform.Get();
  // A zero vector has no heading to look along, so the hero keeps its rotation.
  if (hero == nullptr || toward.SqrMagnitude() < minTurnSqrLength) return;
  Transform& transform = hero->GetTransform();
  // Capped at a full turn: at a sensitivity of 50, a frame of 0.01 s covers half the remaining
  // angle, and one of 0.02 s or longer all of it.
  const float t = std::min(GetTime().deltaTime * rotateSensitivity, 1.0f);
  transform.SetRotation(Quaternion::Slerp(transform.GetRotation(), Quaternion::LookRotation(toward, Vector3::Up()), t));
}

void KRJoystick::ShowIdleHint(bool show) {
  if (Object* hint = idleObject.Get()) hint->SetActive(show);
}

}  // namespace qd
