/*
 * Checks a checkpoint from first touch to the restart after a defeat. A level builder makes the
 * same spawn point and checkpoint on each load, so a reload yields fresh, unpicked objects that
 * can be told apart from the old ones. The tests move the hero onto the trigger, run a physics
 * step and read the spawn point, the event list and the audio log. The restart test then kills the
 * hero, waits for time to stop and calls the controller's own restart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "world/LevelObjectTestWorld.h"
#include "world/QFCheckpoint.h"

namespace qd::test {
namespace {

constexpr Vector3 levelStart{0, 0, 0};
constexpr Vector3 checkpointAt{20, 0, 0};
constexpr Vector3 respawnAt{24, 0, 3};

// Each load of the level: its spawn point at the start, and a checkpoint whose respawn point
// stands a little past it. `spawnPoint` false leaves the spawn point out.
LevelObjectTestWorld::LevelContent CheckpointLevel(AudioClip* chime, bool spawnPoint = true) {
  // The builder keeps the raw clip pointer and runs again on a reload, so the clip must outlive
  // the world. The tests therefore declare the clip before the world, which is then destroyed
  // first.
  return [chime, spawnPoint](LevelObjectTestWorld& w, Scene& scene, std::vector<Object*>& roots) {
    if (spawnPoint) {
      roots.push_back(w.world.CreateObject("PlayerSpawnPoint", &scene));
      roots.back()->GetTransform().SetPosition(levelStart);
    }
    Object* object = w.world.CreateObject("Checkpoint", &scene);
    roots.push_back(object);
    object->GetTransform().SetPosition(checkpointAt);
    LevelObjectTestWorld::AddTrigger(object, 1);
    Object* respawn = w.world.CreateObject("Respawn", &scene, &object->GetTransform());
    // The respawn object is a child of the checkpoint and so is not listed among the roots. Its
    // position is set in world space after parenting, so the checkpoint's own offset is not added
    // to it.
    respawn->GetTransform().SetPosition(respawnAt);
    auto* checkpoint = object->AddComponent<QFCheckpoint>();
    checkpoint->animator = object->AddComponent<Animator>();
    checkpoint->respawnPoint = respawn;
    checkpoint->pickupSound = chime;
  };
}

std::unique_ptr<AudioClip> Chime() { return AudioClip::Named("chime", 0.5f); }

Object* SpawnPoint(LevelObjectTestWorld& w) { return w.world.FindObject("PlayerSpawnPoint"); }

TEST(Checkpoint, ReachingItMovesTheSpawnPointAndReportsOnce) {
  const auto chime = Chime();
  LevelObjectTestWorld w(CheckpointLevel(chime.get()));
  // The controller is switched off and loads no level itself, so the test sets the index that the
  // event is expected to report as "Level".
  w.controller->currentLevel = 0;
  QFCheckpoint* checkpoint = w.world.FindObjectOfType<QFCheckpoint>();
  ASSERT_NE(checkpoint, nullptr);
  EXPECT_EQ(checkpoint->audioSource.Get(), w.audio) << "the first audio source found at creation";

  Object* monster = w.MakeBody("Monster", checkpointAt);
  w.StepToPhysics();
  EXPECT_FALSE(checkpoint->isPicked) << "a body without a hero";
  w.world.Destroy(monster);

  w.MoveHero(checkpointAt);
  w.StepToPhysics();
  EXPECT_TRUE(checkpoint->isPicked);
  EXPECT_EQ(checkpoint->playerTransform.Get(), &w.hero->GetObject());
  EXPECT_EQ(SpawnPoint(w)->GetTransform().GetPosition(), respawnAt);
  EXPECT_EQ(LevelObjectTestWorld::Count(*checkpoint->animator, "Play:Pickup"), 1u);
  EXPECT_EQ(w.Played("chime"), 1u);
  // Stops the test if the event is absent, since the following line reads the last entry of the
  // list.
  ASSERT_EQ(w.CountEvents("Checkpoint Reached"), 1u);
  EXPECT_EQ(w.events.back().params, (AppEventsService::Params{{"Level", "0"}, {"Checkpoint", "0"}}));

  w.MoveHero(LevelObjectTestWorld::heroHome);
  // This step lets the contact end, so that coming back is a new entry and not a continued stay.
  w.StepToPhysics();
  w.MoveHero(checkpointAt);
  w.StepToPhysics();
  EXPECT_EQ(w.CountEvents("Checkpoint Reached"), 1u);
  EXPECT_EQ(w.Played("chime"), 1u);
}

TEST(Checkpoint, WithoutASpawnPointTheRestStillHappens) {
  const auto chime = Chime();
  // The checkpoint still has its respawn point here; just the object that would be moved there is
  // absent. The pickup, sound and event must not depend on finding it.
  LevelObjectTestWorld w(CheckpointLevel(chime.get(), false));
  w.MoveHero(checkpointAt);
  w.StepToPhysics();
  EXPECT_TRUE(w.world.FindObjectOfType<QFCheckpoint>()->isPicked);
  EXPECT_EQ(w.Played("chime"), 1u);
  EXPECT_EQ(w.CountEvents("Checkpoint Reached"), 1u);
}

// The road of a defeat with the game controller's own restart: a reached checkpoint keeps the
// level and brings the hero back at its respawn point; otherwise the level loads afresh.
TEST(Checkpoint, RestartAfterADefeatUsesAReachedCheckpointWithoutAReload) {
  struct Case {
    const char* name;
    bool reached;
    Vector3 respawnedAt;
  };
  const std::vector<Case> cases = {
      {"checkpoint reached: no reload", true, respawnAt},
      {"no checkpoint reached: the level reloads", false, levelStart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto chime = Chime();
    LevelObjectTestWorld w(CheckpointLevel(chime.get()));
    // The reference turns empty once its object is destroyed, which is how the test later tells a
    // kept level from a reloaded one.
    const Ref<QFCheckpoint> checkpoint(w.world.FindObjectOfType<QFCheckpoint>());
    if (c.reached) {
      w.MoveHero(checkpointAt);
      w.StepToPhysics();
      ASSERT_TRUE(checkpoint->isPicked);
    }
    // Position 60 is far from both possible return points, 0 and 24, so the distance check cannot
    // pass with a hero who was never moved.
    w.MoveHero({60, 0, 0});
    w.Step();
    w.hero->ChangeHealth(-1000);
    ASSERT_TRUE(w.hero->isDead);
    // 150 frames are 2.5 s, half a second more than the screen needs.
    w.Step(150);  // the game-over screen shows after 2 s, and time stops
    ASSERT_EQ(w.world.time.timeScale, 0);
    // Loading and starting may already have logged events, so just the growth across the restart
    // is compared.
    const size_t startsBefore = w.CountEvents("Level Started");

    w.controller->RestartLevel();
    w.Step(30);
    EXPECT_EQ(w.world.time.timeScale, 1);
    EXPECT_FALSE(w.hero->isDead);
    EXPECT_EQ(w.hero->health, w.hero->maxHealth);
    EXPECT_LT(Vector3::Distance(w.hero->GetTransform().GetPosition(), c.respawnedAt), 1e-4f);
    EXPECT_EQ(static_cast<bool>(checkpoint), c.reached) << "the checkpoint of the first load is still there";
    EXPECT_EQ(w.CountEvents("Level Started") - startsBefore, c.reached ? 0u : 1u);
    // Looked up again because after a reload the first reference is empty. The kept checkpoint
    // must still be picked, and the newly built one must not be.
    QFCheckpoint* now = w.world.FindObjectOfType<QFCheckpoint>();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->isPicked, c.reached);
  }
}

}  // namespace
}  // namespace qd::test
