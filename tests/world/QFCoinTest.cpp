/*
 * Follows coins and hearts from the hero's touch, through their flight to the hero, to payment or
 * timed removal. A touch marks the pickup at once, but the money arrives in a later frame, so the
 * tests step to the contact first and then run more frames before reading the controller's totals.
 * Coins and hearts share the flight and lifetime tests, because both pay into the same coin total.
 * Contact distances come from the pickup's trigger radius plus the hero's 0.5.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "world/LevelObjectTestWorld.h"
#include "world/QFCoin.h"
#include "world/QFHeart.h"

namespace qd::test {
namespace {

enum class Kind { Coin, Heart };

const char* KindName(Kind kind) { return kind == Kind::Coin ? "coin" : "heart"; }

struct CoinFixture : ::testing::Test {
  LevelObjectTestWorld w;
  std::unique_ptr<AudioClip> coinClip = AudioClip::Named("coin", 0.2f);

  // A coin placed in the level, with its "Pickup" animator and a one-clip sound set.
  QFCoin* MakeCoin(Vector3 position, int32_t value, float radius = 0.4f) {
    Object* object = w.MakeObject("Coin", position);
    LevelObjectTestWorld::AddTrigger(object, radius);
    auto* animator = object->AddComponent<Animator>();
    object->AddComponent<QFPlaySound>()->soundSets = {{{coinClip.get()}}};
    auto* coin = object->AddComponent<QFCoin>();
    coin->animator = animator;
    coin->value = value;
    return coin;
  }

  // Both kinds get a value other than zero because the flight test recognises payment by a change
  // in the coin total. A pickup worth 0 would look as if it had never paid.
  Object* MakePickup(Kind kind, Vector3 position, float radius) {
    if (kind == Kind::Coin) return &MakeCoin(position, 5, radius)->GetObject();
    Object* object = w.MakeObject("Heart", position);
    LevelObjectTestWorld::AddTrigger(object, radius);
    object->AddComponent<QFHeart>()->value = 10;
    return object;
  }

  int32_t Coins() const { return w.controller->coins; }
};

TEST_F(CoinFixture, PickupPaysTheValueAndCountsOnlyAPositiveOne) {
  // The expected results separate three effects: the total grows by the value, the count of coins
  // grows only for a positive value, and the soft pulse depends on the vibration setting, not on
  // the value. A coin worth 0 therefore adds nothing to either counter but still pulses once.
  struct Case {
    const char* name;
    int32_t value;
    bool vibrations;
    int32_t coinCountGain;
    size_t softPulses;
  };
  const std::vector<Case> cases = {
      {"value 5", 5, true, 1, 1},
      {"value 0", 0, true, 0, 1},
      {"value 5 with vibrations off", 5, false, 1, 0},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFSettings::VibrationsEnabled = c.vibrations;
    x += 10;
    QFCoin* coin = MakeCoin({x, 0, 0}, c.value);
    const Ref<QFCoin> ref(coin);
    // The cases share one world, so totals, counts and played clips carry over and are compared as
    // differences. The haptic requests are cleared instead, which lets the whole list be compared.
    const int32_t coinsBefore = Coins();
    const int32_t countBefore = w.controller->coinCount;
    const size_t clipsBefore = w.Played("coin");
    w.services.Haptics().ClearRequests();

    // A gap of 0.5 is inside the contact distance of 0.4 + 0.5 = 0.9 and already within the 0.8
    // that ends the flight, so the two extra frames below are enough for payment.
    w.MoveHero({x + 0.5f, 0, 0});
    w.StepToPhysics();
    EXPECT_TRUE(ref->isPicked);
    w.Step(2);

    EXPECT_EQ(Coins() - coinsBefore, c.value);
    EXPECT_EQ(w.controller->coinCount - countBefore, c.coinCountGain);
    EXPECT_EQ(LevelObjectTestWorld::Count(*ref->animator, "Play:Pickup"), 1u);
    EXPECT_EQ(w.Played("coin") - clipsBefore, 1u);
    // Builds a list of softPulses equal entries, which is empty when vibrations are off.
    EXPECT_EQ(w.HapticList(), std::vector<HapticImpact>(c.softPulses, HapticImpact::Soft));
    EXPECT_TRUE(ref) << "collecting removes nothing; the animation hides the coin";
  }
}

TEST_F(CoinFixture, OnlyTheHeroPicksItUpAndOnlyOnce) {
  QFCoin* coin = MakeCoin({10, 0, 0}, 5);
  const Ref<QFCoin> ref(coin);
  Object* monster = w.MakeBody("Monster", {30, 0, 0});
  // Half a unit from the coin, the same distance at which the hero later collects it, so the
  // difference in outcome comes from who touches it and not from the reach.
  monster->GetTransform().SetPosition({10.5f, 0, 0});
  w.StepToPhysics();
  EXPECT_FALSE(ref->isPicked) << "a body without a hero";

  monster->GetTransform().SetPosition({30, 0, 0});
  w.MoveHero({10.5f, 0, 0});
  w.StepToPhysics();
  w.Step(3);
  ASSERT_EQ(Coins(), 5);
  // Out and back in, while the coin still sits there showing its animation.
  w.MoveHero(LevelObjectTestWorld::heroHome);
  w.StepToPhysics();
  // The coin has flown towards the hero and no longer lies at its starting point, so the hero
  // returns to where it is now. Going back to the old spot could miss it and make the check empty.
  w.MoveHero(ref->GetTransform().GetPosition());
  w.StepToPhysics();
  w.Step(3);
  EXPECT_EQ(Coins(), 5);
  EXPECT_EQ(w.controller->coinCount, 1);
}

TEST_F(CoinFixture, RemoveTakesTheCoinWithoutPaying) {
  QFCoin* coin = MakeCoin({10, 0, 0}, 5);
  const Ref<QFCoin> ref(coin);
  // The operation is found by name in the type's registered description and called with an empty
  // argument, so the test also fails if "Remove" is not registered.
  const OperationInfo* remove = coin->Type().FindOperation("Remove");
  ASSERT_NE(remove, nullptr);
  remove->call(*coin, OpArg{});
  EXPECT_TRUE(ref->isPicked);
  EXPECT_EQ(LevelObjectTestWorld::Count(*ref->animator, "Play:Pickup"), 1u);

  // The coin is already marked as picked, so this contact must start no flight. The three frames
  // leave time for a payment that would be wrong.
  w.MoveHero({10.5f, 0, 0});
  w.StepToPhysics();
  w.Step(3);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(w.controller->coinCount, 0);
}

// The flight: each frame the pickup moves a sixth of the way (10 x 1/60 s) along the spherical
// blend of the two positions seen from the world origin; once within 0.8 it is collected one
// wait later, and otherwise after about 1 s of flight wherever it is.
TEST_F(CoinFixture, FlightEndsOneWaitAfterReachingOrAfterAboutASecond) {
  // `radius` is enlarged where the hero starts farther off, so that contact happens at the wanted
  // distance: 2.3 needs 2 + 0.5, and the 14.4 between the two points of the curved case needs 15 +
  // 0.5. `afterFirstStep` is left empty where the path is not checked.
  struct Case {
    const char* name;
    Vector3 pickupAt;
    Vector3 heroAt;
    float radius;
    Vector3 heroStep;  // moved before every frame after the touch
    int firstFrame;    // frames after the touch frame until it pays
    int lastFrame;
    std::optional<Vector3> afterFirstStep;
  };
  const float turned = 15.0f * MathUtil::Deg2Rad;  // a sixth of the right angle between them
  // In the first case the gap of 0.85 shrinks to 0.71, under 0.8, so payment comes one frame
  // later. The runner adds 0.5 a frame, which holds the gap near 2.5 after each step, so the time
  // limit ends that flight. On the curve the distance from the origin goes from 10 to 10.05 in the
  // first step, and the remaining angle, 90 x (5/6)^n degrees, brings the pickup within reach
  // after about 17 steps.
  const std::vector<Case> cases = {
      {"within reach after its first step",
       {10, 0, 0},
       {10.85f, 0, 0},
       0.4f,
       {},
       1,
       1,
       Vector3{10.85f - 0.85f * 5 / 6, 0, 0}},
      {"the hero keeps running", {10, 0, 0}, {12.3f, 0, 0}, 2, {0.5f, 0, 0}, 60, 61, std::nullopt},
      {"curves round the origin",
       {10, 0, 0},
       {0, 0, 10.3f},
       15,
       {},
       2,
       59,
       Vector3{10.05f * std::cos(turned), 0, 10.05f * std::sin(turned)}},
  };
  for (Kind kind : {Kind::Coin, Kind::Heart}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(KindName(kind)) + ": " + c.name);
      const Ref<Object> pickup(MakePickup(kind, c.pickupAt, c.radius));
      const int32_t before = Coins();
      w.MoveHero(c.heroAt);
      // The touch frame already includes the first flight step, which is why the position is
      // compared straight after it, before the hero moves again.
      w.StepToPhysics();
      if (c.afterFirstStep) {
        EXPECT_LT(Vector3::Distance(pickup->GetTransform().GetPosition(), *c.afterFirstStep), 1e-4f);
      }
      EXPECT_EQ(Coins(), before) << "nothing is paid in the touch frame";
      int paidAfter = 0;
      // The limit of 120 frames is twice the longest flight expected. If nothing is paid,
      // paidAfter stays 0 and fails the lower bound, which is at least 1 in each case.
      for (int frame = 1; frame <= 120 && paidAfter == 0; ++frame) {
        w.MoveHero(w.hero->GetTransform().GetPosition() + c.heroStep);
        w.Step();
        if (Coins() != before) paidAfter = frame;
      }
      EXPECT_GE(paidAfter, c.firstFrame);
      EXPECT_LE(paidAfter, c.lastFrame);
      // A collected pickup stays in the world, and the next one is placed at the same point, so
      // the old one must go. The hero is then sent home for a physics step so that the next touch
      // is a fresh entry.
      w.world.Destroy(pickup.Get());
      w.MoveHero(LevelObjectTestWorld::heroHome);
      w.StepToPhysics();
    }
  }
}

TEST(PickupLifetime, PickupsGoTwentySecondsAfterCreationPaidOrNot) {
  struct Case {
    const char* name;
    int touchFrame;  // 0: never touched
  };
  // Frame 1170 is 19.5 s at 60 frames a second. A flight of about 1 s would end near 20.5 s, so
  // removal at 20 s comes first and nothing is paid.
  const std::vector<Case> cases = {
      {"nobody touches it", 0},
      {"touched at 19.5 s, still flying at 20 s", 1170},
  };
  for (Kind kind : {Kind::Coin, Kind::Heart}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(KindName(kind)) + ": " + c.name);
      LevelObjectTestWorld w;  // a world of its own, created at time 0: the removal falls on frame 1200
      Object* object = w.MakeObject("Pickup", {10, 0, 0});
      LevelObjectTestWorld::AddTrigger(object, 2);
      if (kind == Kind::Coin)
        object->AddComponent<QFCoin>();
      else
        object->AddComponent<QFHeart>();
      const Ref<Object> pickup(object);
      bool running = false;
      for (int frame = 1; frame < 1200; ++frame) {
        if (frame == c.touchFrame) {
          // The hero appears 2.3 away, inside the contact distance of 2.5, and this frame has to
          // hold a physics step: one frame later he is 2.8 away and out of reach. Running on at
          // 0.5 a frame then keeps the pickup from catching him.
          w.MoveHero({12.3f, 0, 0});
          running = true;
        } else if (running) {
          w.MoveHero(w.hero->GetTransform().GetPosition() + Vector3{0.5f, 0, 0});
        }
        w.Step();
      }
      ASSERT_TRUE(pickup) << "still there on frame 1199";
      if (c.touchFrame != 0) {
        // Confirms that the late touch did happen. Without this, a hero who missed the trigger
        // would give the same unpaid result.
        EXPECT_TRUE(pickup->GetComponent<QFCoin>() != nullptr ? pickup->GetComponent<QFCoin>()->isPicked
                                                              : pickup->GetComponent<QFHeart>()->isPicked);
      }
      w.Step();
      EXPECT_FALSE(pickup) << "gone on frame 1200, 20 s after it was created";
      // One more second covers the time at which the interrupted flight would have paid, so a
      // payment outliving its pickup would show up here.
      w.Step(60);
      EXPECT_EQ(w.controller->coins, 0);
      EXPECT_EQ(w.controller->coinCount, 0);
    }
  }
}

}  // namespace
}  // namespace qd::test
