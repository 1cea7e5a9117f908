/*
 * Handles a checkpoint being reached by the hero. OnTriggerEnter finds the hero on the entering
 * body, sets isPicked and calls TouchCheckpoint, which plays the feedback, moves the level's spawn
 * point and reports the event. isPicked keeps later entries from repeating this.
 */
#include "world/QFCheckpoint.h"

#include <string>

#include "analytics/EventManager.h"
#include "flow/QFGameController.h"
#include "hero/KRPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"

namespace qd {

void QFCheckpoint::Register() {
  TypeBuilder<QFCheckpoint>("QFCheckpoint")
      .Field("playerTransform", &QFCheckpoint::playerTransform)
      .Field("respawnPoint", &QFCheckpoint::respawnPoint)
      .Field("animator", &QFCheckpoint::animator)
      .Field("isPicked", &QFCheckpoint::isPicked)
      .Field("audioSource", &QFCheckpoint::audioSource)
      .Field("pickupSound", &QFCheckpoint::pickupSound)
      .Op("TouchCheckpoint", &QFCheckpoint::TouchCheckpoint);
}

// Takes a source found anywhere in the world, not one on the checkpoint's own object.
void QFCheckpoint::Awake() { audioSource = GetWorld().FindObjectOfType<AudioSource>(); }

void QFCheckpoint::OnTriggerEnter(Collider& other) {
  if (isPicked) return;
  if (KRPlayer* hero = other.BodyObject().GetComponent<KRPlayer>()) playerTransform = &hero->GetObject();
  if (!playerTransform) return;
  isPicked = true;
  TouchCheckpoint();
}

// Neither tests nor sets isPicked: that guard lives in OnTriggerEnter, so a call by name runs all
// the steps again. Only the position of respawnPoint is copied; the spawn point keeps its
// rotation. If either object is missing, the spawn point stays where it was and the event is still
// reported.
void QFCheckpoint::TouchCheckpoint() {
  if (Animator* pickup = animator.Get()) pickup->Play("Pickup");
  if (AudioSource* source = audioSource.Get())
    if (AudioClip* clip = pickupSound.Get()) source->PlayOneShot(clip);
  // Looked up now: the spawn point belongs to the level loaded at this moment.
  if (Object* spawnPoint = GetWorld().FindObject("PlayerSpawnPoint"))
    if (Object* target = respawnPoint.Get())
      spawnPoint->GetTransform().SetPosition(target->GetTransform().GetPosition());
  // The event carries the level index; without a controller there is none to report.
  if (EventManager* events = EventManager::Live())
    if (QFGameController* controller = GetWorld().FindObjectOfType<QFGameController>())
      events->LogCheckpointReachedEvent(std::to_string(controller->currentLevel), "0");
}

}  // namespace qd
