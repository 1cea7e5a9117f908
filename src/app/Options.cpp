/*
 * Turns command-line arguments into an Options value, or throws an Error with a one-line message.
 * Parse walks the arguments once through ArgReader, hands values to the small parsers, and checks
 * combinations of options after the walk. The other methods derive what a run needs from the
 * result: the seed, the number of frames and the name of the bot's mode. The content default is
 * worked out separately and passed into Parse, so that --content can override it.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "platform/math/TextFormat.h"

namespace qd {

Options::Error::Error(const std::string& message) : std::runtime_error(TextFormat::Shown(message)) {}

namespace {

// Longer runs would overflow nothing, but nobody means them: a typo guard.
constexpr double maxSeconds = 1e9;

// Accepts a text only if all of it is a number of type T. For integers, from_chars stops at the
// first character it cannot use, so "12x" fails the `ptr != end` test, while a value too large for
// T sets `ec`. It also takes no leading space or plus sign, and no minus for unsigned types, so
// "-1" is no seed.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
  T value{};
  if constexpr (std::is_floating_point_v<T>) {
    if (!TextFormat::ParseDouble(text, value)) return std::nullopt;
  } else {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  }
  return value;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Keeps a reference to the argument list, which must outlive the reader. Next does no bounds
// check, so Done must be false before it is called. The strings it returns are the list's own
// elements, so an option's name stays valid while its value is read.
class ArgReader {
 public:
  explicit ArgReader(const std::vector<std::string>& args) : args(args) {}
  bool Done() const { return index >= args.size(); }
  const std::string& Next() { return args[index++]; }
  // The value of option `name`, which is the next argument.
  const std::string& Value(const std::string& name) {
    // Only the end of the list counts as a missing value. The next argument is taken as it stands,
    // even if it begins with a dash, which lets "--pref" style values such as negative numbers
    // through.
    if (Done()) throw Options::Error(name + " needs a value");
    return Next();
  }

 private:
  const std::vector<std::string>& args;
  size_t index = 0;
};

std::pair<std::string, int32_t> ParsePref(const std::string& text) {
  // Splits at the first '=': "Level=-3" gives the key "Level" and -3, while "A=B=3" leaves "B=3"
  // as the value, which is refused as no integer.
  const size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0)
    throw Options::Error("--pref " + Quoted(text) + ": expected KEY=VALUE with a non-empty KEY");
  const std::string value = text.substr(eq + 1);
  const auto number = ParseNumber<int32_t>(value);
  if (!number) throw Options::Error("--pref " + Quoted(text) + ": VALUE must be a 32-bit integer");
  return {text.substr(0, eq), *number};
}

Options::BotAnswers ParseBotAnswers(const std::string& text) {
  if (text == "correct") return Options::BotAnswers::Correct;
  if (text == "wrong") return Options::BotAnswers::Wrong;
  if (text == "none") return Options::BotAnswers::None;
  if (text == "mixed") return Options::BotAnswers::Mixed;
  throw Options::Error("--bot-answers " + Quoted(text) + ": expected correct, wrong, none or mixed");
}

double ParseSeconds(const std::string& text) {
  const auto seconds = ParseNumber<double>(text);
  // Infinity and NaN are ruled out first. NaN compares false with everything, so the range test
  // below would let it pass.
  if (!seconds || !std::isfinite(*seconds)) throw Options::Error("--seconds " + Quoted(text) + ": not a number");
  if (*seconds < 0 || *seconds > maxSeconds)
    throw Options::Error("--seconds " + Quoted(text) + ": expected 0 to 1e9 seconds");
  return *seconds;
}

}  // namespace

// A repeated option overwrites its earlier value, except --pref, which adds to a list that keeps
// the order given.
Options Options::Parse(const std::vector<std::string>& args, const std::string& defaultContent) {
  Options options;
  options.contentDir = defaultContent;
  ArgReader reader(args);
  while (!reader.Done()) {
    const std::string& arg = reader.Next();
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      // Returns at once, skipping later arguments and the checks at the end; a mistake before
      // --help still throws.
      return options;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--content") {
      options.contentDir = reader.Value(arg);
    } else if (arg == "--data") {
      options.dataDir = reader.Value(arg);
    } else if (arg == "--seed") {
      const std::string& value = reader.Value(arg);
      const auto seed = ParseNumber<uint32_t>(value);
      if (!seed) throw Error("--seed " + Quoted(value) + ": expected an integer from 0 to 4294967295");
      options.seed = *seed;
      // Recorded apart from the value, because a seed equal to the default must still count as
      // given.
      options.seedGiven = true;
    } else if (arg == "--script") {
      options.scriptFile = reader.Value(arg);
    } else if (arg == "--pref") {
      options.prefs.push_back(ParsePref(reader.Value(arg)));
    } else if (arg == "--bot") {
      options.bot = true;
    } else if (arg == "--bot-answers") {
      options.botAnswers = ParseBotAnswers(reader.Value(arg));
    } else if (arg == "--seconds") {
      options.seconds = ParseSeconds(reader.Value(arg));
      options.secondsGiven = true;
    } else if (arg == "--screenshot") {
      options.screenshotFile = reader.Value(arg);
    } else if (arg == "--journal") {
      options.journalFile = reader.Value(arg);
    } else if (arg == "--frame-stats") {
      options.frameStatsFile = reader.Value(arg);
    } else if (arg == "--fixed-step") {
      options.fixedStep = true;
    } else if (arg.starts_with("-")) {
      // Both last branches refuse the argument; the dash only chooses the wording.
      throw Error("unknown option " + Quoted(arg) + " (see --help)");
    } else {
      throw Error("unexpected argument " + Quoted(arg) + " (see --help)");
    }
  }
  // These checks wait until every argument is read, so the order of options does not matter:
  // --fixed-step may come before the --seconds it needs.
  if (options.contentDir.empty()) throw Error("--content: the folder name is empty");
  if (options.dataDir && options.dataDir->empty()) throw Error("--data: the folder name is empty");
  // A headless run passes without --seconds, since FrameCount then works from the default length.
  if (options.fixedStep && !options.headless && !options.secondsGiven)
    throw Error("--fixed-step needs --seconds: it draws only the last frame");
  if (options.fixedStep && options.frameStatsFile)
    throw Error("--fixed-step and --frame-stats do not go together: frame timings need every frame drawn on the clock");
  return options;
}

std::string Options::DefaultContentDir(const std::string& compiledIn) {
  const char* fromEnvironment = std::getenv("QUIZDELVE_CONTENT");
  // A variable that is set but empty counts as not set.
  if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
  return compiledIn;
}

void Options::UseClockSeedUnlessGiven(uint64_t clockTicks) {
  if (seedGiven) return;
  // Folds the upper 32 bits into the lower ones, so both halves affect the seed:
  // 0x0000000100000005 gives 5 ^ 1 = 4.
  seed = static_cast<uint32_t>(clockTicks ^ (clockTicks >> 32));
}

// Rounds to the nearest frame instead of cutting off, so a product just under a whole number loses
// no frame: 0.01 s is 0.6 and gives 1 frame, 0.005 s is 0.3 and gives none. The longest run
// allowed, 1e9 s, is 6e10 frames, which needs the 64-bit type.
int64_t Options::FrameCount() const { return static_cast<int64_t>(std::nearbyint(seconds * 60.0)); }

const char* Options::BotAnswersName(BotAnswers mode) {
  switch (mode) {
    case BotAnswers::Correct:
      return "correct";
    case BotAnswers::Wrong:
      return "wrong";
    case BotAnswers::None:
      return "none";
    case BotAnswers::Mixed:
      return "mixed";
  }
  // Reached only by a value outside the enumerators. With no default case in the switch, compilers
  // can warn when a new mode has no name here.
  return "mixed";
}

// Plain text that nothing ties to Parse: a new option, default or limit has to be changed in both
// places.
std::string Options::HelpText() {
  return R"(Usage: quizdelve [--headless] [options]

Runs Quizdelve. With --headless it runs without a window, driven by a script or the bot,
and reports what happened in a journal.

Options:
  --headless            run without a window
  --content DIR         content folder (default: $QUIZDELVE_CONTENT, else the content the
                        build staged with its generated sprites and sounds)
  --data DIR            folder of the preference file and of question packs: every
                        DIR/questions/*.json is asked beside the bundled questions (default:
                        a fresh temporary folder, removed at exit; the window keeps the
                        user's data folder)
  --seed N              random seed, 0 to 4294967295 (default: 1 headless, the clock in a window)
  --script FILE         scripted input, JSON lines, each with "t" in seconds of real time:
                          {"t":1.0,"pointer":"down|move|up","x":..,"y":..}  pixels, origin bottom left
                          {"t":2.0,"click":"Object/Path"}
                          {"t":2.5,"answer":"correct|wrong"}
                          {"t":3.0,"call":"Class.Operation"}
                          {"t":3.5,"key":"F1","action":"down|up"}  no action: down, up next frame
                          {"t":4.0,"text":"abc"}  typed into the input field being edited
                        in a window the script plays on real time as well
  --pref KEY=VALUE      write a preference (32-bit integer) before the game starts; repeatable
  --bot                 a built-in player that walks, fights, collects and finishes levels
  --bot-answers MODE    correct | wrong | none | mixed (right with probability 0.7, seeded);
                        none never answers: questions time out, and with the answer time
                        off (--pref AnswerTime=2) the fight stands still, waiting
  --seconds S           stop after S seconds of 60 frames each (default 10; a window
                        without it runs until closed)
  --screenshot FILE     write a PNG of the last frame (window build only)
  --frame-stats FILE    write the median and 99th percentile frame times of game logic and
                        of rendering as JSON (window build only)
  --fixed-step          (window build) frames of 1/60 s one after another without waiting
                        on the clock, as a headless run plays them; only the last frame is
                        drawn, for --screenshot. Needs --seconds
  --journal FILE        write what happened as JSON lines, ending with the final state
  --help                show this text

Environment: QUIZDELVE_CONTENT (content folder), QUIZDELVE_WINDOW_SIZE=WxH (window size in
pixels, default 540x960).

Exit status: 0 on a clean run, 1 when an error or exception reached the log during the run,
2 on bad options or unreadable content.
)";
}

}  // namespace qd
