#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qd {

// The command line of `quizdelve`. Every option takes its value as the next argument.
class Options {
 public:
  // A command line that cannot be run; what() is one line naming the option and the problem.
  class Error : public std::runtime_error {
   public:
    // Arguments are quoted in messages: control characters in them are shown escaped.
    explicit Error(const std::string& message);
  };

  enum class BotAnswers { Correct, Wrong, None, Mixed };

  bool headless = false;
  bool help = false;
  std::string contentDir;              // folder holding game.json
  std::optional<std::string> dataDir;  // none: a fresh temporary folder for this run
  uint32_t seed = 1;
  bool seedGiven = false;  // --seed was on the command line
  std::optional<std::string> scriptFile;
  std::vector<std::pair<std::string, int32_t>> prefs;  // in command line order
  bool bot = false;
  BotAnswers botAnswers = BotAnswers::Mixed;
  double seconds = 10;        // [s of real time] run length
  bool secondsGiven = false;  // --seconds was on the command line (a window otherwise runs until closed)
  std::optional<std::string> screenshotFile;
  std::optional<std::string> journalFile;
  std::optional<std::string> frameStatsFile;  // window build: frame timings at the end
  // Window build: frames of 1/60 s of real time one after another, as headless frames are;
  // only the last one is drawn. Needs --seconds; not with --frame-stats.
  bool fixedStep = false;

  // `args` excludes the program name. Throws Error. `defaultContent` is used when there is no
  // --content. Stops at --help, which needs nothing else to be right.
  static Options Parse(const std::vector<std::string>& args, const std::string& defaultContent);
  // The content folder without --content: the environment variable QUIZDELVE_CONTENT when it
  // is set and not empty, else the folder compiled in (the build's staged content folder: a copy
  // of content/ with the generated sprites and sounds).
  static std::string DefaultContentDir(const std::string& compiledIn);

  // Play in a window takes its seed from the clock unless --seed was given, so that questions
  // and shuffles differ from launch to launch; headless runs keep 1 and stay reproducible.
  // `clockTicks` is any reading of a clock that moves (its low and high halves are mixed).
  void UseClockSeedUnlessGiven(uint64_t clockTicks);
  // A window run ends by itself (after --seconds) only when asked to: with --seconds or
  // --screenshot. Without them it runs until closed, also while it writes --frame-stats.
  bool EndsByItself() const { return secondsGiven || screenshotFile.has_value(); }

  // Frames of 1/60 s the run lasts (a headless run, or a window with --fixed-step): seconds * 60
  // rounded to the nearest integer, halves to even.
  int64_t FrameCount() const;

  static std::string HelpText();
  static const char* BotAnswersName(BotAnswers mode);
};

}  // namespace qd
