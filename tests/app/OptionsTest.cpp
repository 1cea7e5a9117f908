/*
 * Turns argument lists into Options values and checks the fields, the derived frame count and the
 * text of the errors. Nothing is launched: the tests go through ParseArgs, which calls
 * Options::Parse, and refused input comes back as an Options::Error. The clock seed is a separate
 * step after parsing, because it depends on whether a seed was given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace qd {
namespace {

// "bundled" is the content folder used when --content is absent, which lets the defaults test
// recognise it.
Options ParseArgs(const std::vector<std::string>& args) { return Options::Parse(args, "bundled"); }

TEST(OptionsTest, DefaultsWithoutArguments) {
  const Options options = ParseArgs({});
  EXPECT_FALSE(options.headless);
  EXPECT_EQ(options.contentDir, "bundled");
  EXPECT_FALSE(options.dataDir);
  EXPECT_EQ(options.seconds, 10);
  // The default 10 s at 60 frames per second.
  EXPECT_EQ(options.FrameCount(), 600);
  EXPECT_EQ(options.botAnswers, Options::BotAnswers::Mixed);
}

// Seed and Best sit at the top of their ranges, unsigned and signed 32-bit. The repeated --pref
// must add entries in the order given, not replace the earlier one.
TEST(OptionsTest, ReadsEveryOption) {
  const Options options =
      ParseArgs({"--headless",    "--content", "c",         "--data",    "d",         "--seed",          "4294967295",
                 "--script",      "s.jsonl",   "--pref",    "Volume=-3", "--pref",    "Best=2147483647", "--bot",
                 "--bot-answers", "wrong",     "--seconds", "0.5",       "--journal", "j.jsonl"});
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.contentDir, "c");
  EXPECT_EQ(options.dataDir, "d");
  EXPECT_EQ(options.seed, 4294967295u);
  EXPECT_EQ(options.scriptFile, "s.jsonl");
  ASSERT_EQ(options.prefs.size(), 2u);
  EXPECT_EQ(options.prefs[0], (std::pair<std::string, int32_t>{"Volume", -3}));
  EXPECT_EQ(options.prefs[1], (std::pair<std::string, int32_t>{"Best", 2147483647}));
  EXPECT_TRUE(options.bot);
  EXPECT_EQ(options.botAnswers, Options::BotAnswers::Wrong);
  EXPECT_EQ(options.FrameCount(), 30);
  EXPECT_EQ(options.journalFile, "j.jsonl");
  EXPECT_FALSE(options.fixedStep);
  EXPECT_TRUE(ParseArgs({"--fixed-step", "--seconds", "2"}).fixedStep);
}

// The unknown option after --help would throw if parsing went on.
TEST(OptionsTest, HelpStopsParsing) { EXPECT_TRUE(ParseArgs({"--headless", "--help", "--no-such-option"}).help); }

TEST(OptionsTest, FrameCountRoundsHalvesToEven) {
  struct Case {
    std::string seconds;
    int64_t frames;
  };
  // 0.125 s and 0.375 s are 7.5 and 22.5 frames exactly.
  const std::vector<Case> cases = {{"0", 0}, {"0.125", 8}, {"0.375", 22}, {"1", 60}, {"0.99", 59}};
  for (const Case& c : cases) EXPECT_EQ(ParseArgs({"--seconds", c.seconds}).FrameCount(), c.frames) << c.seconds;
}

TEST(OptionsTest, BadCommandLinesNameTheProblem) {
  struct Case {
    std::vector<std::string> args;
    std::string mention;
  };
  // Several values are just out of range: 4294967296 is one above the largest seed, 2147483648 one
  // above the largest preference. "A=B=1" splits at the first equals sign, leaving "B=1", which is
  // no number.
  const std::vector<Case> cases = {
      {{"--frobnicate"}, "--frobnicate"},
      {{"stray"}, "stray"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "12x"}, "12x"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--seconds", "ten"}, "ten"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--pref", "Volume"}, "KEY=VALUE"},
      {{"--pref", "=3"}, "KEY=VALUE"},
      {{"--pref", "Volume=loud"}, "32-bit"},
      {{"--pref", "Volume=2147483648"}, "32-bit"},
      {{"--pref", "Volume="}, "32-bit"},
      {{"--pref", "A=B=1"}, "32-bit"},
      {{"--bot-answers", "sometimes"}, "sometimes"},
      {{"--content", ""}, "--content"},
      {{"--journal"}, "--journal needs a value"},
      {{"--fixed-step"}, "--fixed-step needs --seconds"},
      {{"--fixed-step", "--seconds", "2", "--frame-stats", "f.json"}, "--frame-stats"},
  };
  for (const Case& c : cases) {
    try {
      ParseArgs(c.args);
      // Reached only when Parse did not throw. Indexing args is possible because each case has at
      // least one argument.
      ADD_FAILURE() << "accepted " << c.args[0];
    } catch (const Options::Error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.mention), std::string::npos) << message;
      // A caller can print the message as a single line of stderr.
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
}

// "--bot " keeps its trailing space so that "--bot-answers" cannot match in its place.
TEST(OptionsTest, HelpListsEveryOption) {
  const std::string help = Options::HelpText();
  for (const char* option :
       {"--headless", "--content", "--data", "--seed", "--script", "--pref", "--bot ", "--bot-answers", "--seconds",
        "--screenshot", "--journal", "--frame-stats", "--fixed-step", "--help"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

// Play differs from launch to launch unless a seed is asked for; the headless default stays 1.
TEST(OptionsTest, AWindowSeedsFromTheClockUnlessASeedIsGiven) {
  Options play = ParseArgs({});
  EXPECT_EQ(play.seed, 1u);
  // The low half alone would give 7. The expected 2 equals 5 XOR 7, the two 32-bit halves
  // combined.
  play.UseClockSeedUnlessGiven(0x0000000500000007ull);
  EXPECT_EQ(play.seed, 2u);
  Options other = ParseArgs({});
  other.UseClockSeedUnlessGiven(0x0000000500000009ull);
  EXPECT_NE(other.seed, play.seed);

  Options given = ParseArgs({"--seed", "42"});
  given.UseClockSeedUnlessGiven(0x0000000500000007ull);
  EXPECT_EQ(given.seed, 42u);
  // The given seed equals the default, so comparing values could not tell them apart; Options has
  // to remember that one was given.
  Options zero = ParseArgs({"--seed", "1"});
  zero.UseClockSeedUnlessGiven(12345);
  EXPECT_EQ(zero.seed, 1u) << "--seed 1 is a given seed too";
}

// --frame-stats alone measures a window that runs until it is closed.
TEST(OptionsTest, OnlySecondsOrAScreenshotEndAWindowByItself) {
  // Neither of the first two sets a length. Adding --seconds to --frame-stats does, and a
  // screenshot is enough alone.
  EXPECT_FALSE(ParseArgs({}).EndsByItself());
  EXPECT_FALSE(ParseArgs({"--frame-stats", "f.json"}).EndsByItself());
  EXPECT_TRUE(ParseArgs({"--frame-stats", "f.json", "--seconds", "3"}).EndsByItself());
  EXPECT_TRUE(ParseArgs({"--screenshot", "s.png"}).EndsByItself());
}

}  // namespace
}  // namespace qd
