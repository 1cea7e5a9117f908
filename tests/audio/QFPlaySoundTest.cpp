/*
 * Checks how sound players choose clips and send them to one audio source that they all share. The
 * fixture builds a world with one speaker and a set of named clips, then makes players whose
 * creation work picks up that source. Tests call the players, step the world frame by frame and
 * read the source's log of what was played. The current source and the sequence position are
 * statics of the player class, so they outlive a player and a world and must be reset around each
 * test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "flow/RegisterGameTypes.h"
#include "audio/QFPlaySound.h"
#include "common/Recorder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"

namespace qd::test {
namespace {

// A speaker with the shared source, and sound players built like scene objects: their fields
// are set before their creation work runs.
class PlaySoundTest : public ::testing::Test {
 protected:
  PlaySoundTest() {
    static const bool registered = [] {
      RegisterGameTypes();
      return true;
    }();
    (void)registered;
    // These belong to the class, so without the reset a test would start with the source and
    // sequence position the previous one left.
    QFPlaySound::audioSource = Ref<AudioSource>();
    QFPlaySound::soundIndex = 0;
    QFPlaySound::resetSoundIndex = 1;
    source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    for (const char* name : {"a0", "a1", "a2", "b0", "b1", "b2", "click", "music"})
      clips.push_back(AudioClip::Named(std::string("sounds/") + name + ".wav", 0.2f));
  }
  // The body runs before the members are destroyed, so the static reference is dropped while the
  // world still exists.
  ~PlaySoundTest() override { QFPlaySound::audioSource = Ref<AudioSource>(); }

  // Returns null for a name the constructor did not list; the fixture keeps ownership of the clip.
  AudioClip* Clip(const std::string& name) {
    for (const auto& clip : clips)
      if (clip->path == "sounds/" + name + ".wav") return clip.get();
    return nullptr;
  }
  QFPlaySound::SoundSet Set(std::initializer_list<const char*> names) {
    QFPlaySound::SoundSet set;
    for (const char* name : names) set.soundClips.emplace_back(Clip(name));
    return set;
  }
  // A sound player on a new object; `setUp` runs before its creation work.
  QFPlaySound* MakePlayer(const char* name, const std::function<void(Object&, QFPlaySound&)>& setUp = {}) {
    world.BeginBuild();
    Object* object = world.CreateObject(name);
    auto* player = object->AddComponent<QFPlaySound>();
    // Both sets have three clips. They are filled before `setUp` runs, so a set it appends gets
    // index 2 or higher.
    player->soundSets = {Set({"a0", "a1", "a2"}), Set({"b0", "b1", "b2"})};
    if (setUp) setUp(*object, *player);
    world.FinishBuild({object});
    return player;
  }
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    // Cuts the 7 characters of "sounds/" and the 4 of ".wav": "sounds/a0.wav" has 13, so 13 - 11 =
    // 2 remain, "a0".
    for (const auto& entry : source->PlayedLog()) names.push_back(entry.clip.substr(7, entry.clip.size() - 11));
    return names;
  }

  World world;
  AudioSource* source = nullptr;
  std::vector<std::unique_ptr<AudioClip>> clips;
};

TEST_F(PlaySoundTest, EveryPlayerPlaysThroughTheSourceTheFirstOneFound) {
  QFPlaySound* first = MakePlayer("Coin");
  EXPECT_EQ(QFPlaySound::audioSource.Get(), source);
  AudioSource* other = world.CreateObject("OtherSpeaker")->AddComponent<AudioSource>();
  // A source is already shared, so this player must not replace it, although a second speaker now
  // exists.
  QFPlaySound* second = MakePlayer("Pot");
  EXPECT_EQ(QFPlaySound::audioSource.Get(), source);

  source->clip = Clip("music");
  first->PlaySound(Clip("b1"));
  second->PlaySoundClip();
  EXPECT_EQ(Played(), (std::vector<std::string>{"b1", "music"}));
  EXPECT_TRUE(source->PlayedLog()[0].oneShot);  // a single clip plays over whatever plays
  EXPECT_FALSE(source->PlayedLog()[1].oneShot);

  // Once the source is gone the players keep quiet until a new player finds another one.
  world.Destroy(&source->GetObject());
  Step(world);
  first->PlaySound(Clip("a0"));
  EXPECT_TRUE(other->PlayedLog().empty());
  // The creation work of this player finds the other speaker, and the first player then sounds
  // through it as well.
  MakePlayer("Enemy");
  first->PlaySound(Clip("a0"));
  ASSERT_EQ(other->PlayedLog().size(), 1u);
  EXPECT_EQ(other->PlayedLog()[0].clip, "sounds/a0.wav");
}

TEST_F(PlaySoundTest, ASequenceClimbsStaysOnItsLastClipAndStartsOverAfterASecond) {
  QFPlaySound* coin = MakePlayer("Coin");
  for (int call = 0; call < 5; ++call) {
    coin->PlaySequenceSound(0);
    Step(world, 6);  // 0.1 s apart
  }
  EXPECT_EQ(Played(), (std::vector<std::string>{"a0", "a1", "a2", "a2", "a2"}));
  // The loop already ran 6 frames after the last call, so 6 + 53 = 59; the next frame completes
  // the second and resets the position.
  Step(world, 53);  // 59 frames after the last call
  EXPECT_EQ(QFPlaySound::soundIndex, 2);
  Step(world);
  EXPECT_EQ(QFPlaySound::soundIndex, 0);
  coin->PlaySequenceSound(1);
  EXPECT_EQ(Played().back(), "b0");
}

// The position is shared but each player schedules its own reset. The first call plays a0 at frame
// 0, the second player plays b1 at frame 30 and b2 at frame 54, and the first player's reset still
// fires at frame 60.
TEST_F(PlaySoundTest, APlayersPendingResetIsNotCancelledByAnotherPlayer) {
  QFPlaySound* first = MakePlayer("Coin");
  QFPlaySound* second = MakePlayer("OtherCoin");
  first->PlaySequenceSound(0);
  Step(world, 30);
  second->PlaySequenceSound(1);
  Step(world, 24);
  second->PlaySequenceSound(1);
  EXPECT_EQ(Played(), (std::vector<std::string>{"a0", "b1", "b2"}));
  Step(world, 6);  // a second after the first player's call, 0.1 s after the second's
  EXPECT_EQ(QFPlaySound::soundIndex, 0);
}

TEST_F(PlaySoundTest, RandomSoundsDrawFromTheSeededSourceEvenWithoutASpeaker) {
  QFPlaySound* pot = MakePlayer("Pot");
  world.random.Seed(7);
  // A twin generator with the same seed predicts each pick; the upper bound of Range is exclusive,
  // so 0 to 2 name the three clips.
  Random expected(7);
  std::vector<std::string> want;
  for (int i = 0; i < 12; ++i) {
    pot->PlayRandomSound(1);
    want.push_back("b" + std::to_string(expected.Range(0, 3)));
  }
  EXPECT_EQ(Played(), want);

  // Without a source nothing is played, yet one number is still drawn, so both generators must
  // agree on their next bits. A missing speaker therefore does not change later random results.
  QFPlaySound::audioSource = Ref<AudioSource>();
  pot->PlayRandomSound(1);
  expected.Range(0, 3);
  EXPECT_EQ(world.random.NextBits(), expected.NextBits());
  EXPECT_EQ(Played().size(), want.size());
}

TEST_F(PlaySoundTest, IndexesOutOfRangeFailAndPlayNothing) {
  QFPlaySound* player = MakePlayer("Trap", [this](Object&, QFPlaySound& p) {
    p.soundSets.push_back(QFPlaySound::SoundSet{});  // set 2 is empty
    p.soundSets.push_back(Set({"click"}));           // set 3 has one clip
  });
  struct Case {
    const char* label;
    std::function<void()> call;
  };
  const std::vector<Case> cases{
      {"random, set past the end", [&] { player->PlayRandomSound(4); }},
      {"random, negative set", [&] { player->PlayRandomSound(-1); }},
      {"random, empty set", [&] { player->PlayRandomSound(2); }},
      {"sequence, set past the end", [&] { player->PlaySequenceSound(4); }},
      {"sequence, position past the end of a shorter set", [&] { player->PlaySequenceSound(3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Position 2 is valid in the three-clip sets but past the end of set 3. Setting it for each
    // case also shows that a failed call leaves the position alone and schedules no reset.
    QFPlaySound::soundIndex = 2;
    EXPECT_THROW(c.call(), std::out_of_range);
    EXPECT_TRUE(source->PlayedLog().empty());
    EXPECT_EQ(QFPlaySound::soundIndex, 2);
    EXPECT_FALSE(player->IsInvoking("ResetSequence"));
  }
}

TEST_F(PlaySoundTest, AButtonClicksWithItsSoundOnlyWhenItHasOne) {
  struct Case {
    const char* label;
    bool hasSound;
    std::vector<std::string> played;
  };
  const std::vector<Case> cases{{"with a button sound", true, {"click"}}, {"without one", false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Both cases share one source, so the click of the first would otherwise count in the second.
    source->ClearPlayedLog();
    Button* button = nullptr;
    MakePlayer("SettingsButton", [&](Object& object, QFPlaySound& p) {
      object.AddComponent<Image>();
      button = object.AddComponent<Button>();
      // Set before the creation work, like the button itself. Without a sound the player adds no
      // listener at all, which the listener count below tells apart from a listener that plays
      // nothing.
      if (c.hasSound) p.soundButton = Clip("click");
    });
    Step(world);
    button->Press();
    EXPECT_EQ(Played(), c.played);
    EXPECT_EQ(button->onClick.ListenerCount(), c.hasSound ? 1u : 0u);
  }
}

}  // namespace
}  // namespace qd::test
