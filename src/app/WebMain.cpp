// quizdelve in a browser page: the page passes its address's options as the command line.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/WebRunner.h"
#include "platform/web/WebPage.h"

namespace {

constexpr const char* contentDir = "/content";

// The one runner of the page, asked by the page's own script while it plays.
std::unique_ptr<qd::WebRunner>& Runner() {
  static std::unique_ptr<qd::WebRunner> runner;
  return runner;
}

std::string& Reply() {
  static std::string reply;
  return reply;
}

}  // namespace

extern "C" {

// The game's state line as JSON text ("null" before the first frame).
const char* qd_web_state() {
  Reply() = Runner() ? Runner()->StateJson() : "null";
  return Reply().c_str();
}

// The answer buttons a tap would reach now, with their rects on screen.
const char* qd_web_answers() {
  Reply() = Runner() ? Runner()->AnswersJson() : "null";
  return Reply().c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // --fixed-step N: N frames of 1/60 s per display refresh instead of real time (browser only).
  int fixedFrames = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--fixed-step") continue;
    const std::string value = i + 1 < args.size() ? args[i + 1] : "";
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), fixedFrames);
    if (ec != std::errc() || end != value.data() + value.size() || fixedFrames < 1 || fixedFrames > 1000) {
      std::cerr << "quizdelve: --fixed-step '" << value << "': expected frames per refresh, 1 to 1000\n";
      qd::WebPage::Say("Quizdelve: bad --fixed-step in the page address");
      qd::WebPage::Finished(2);
      return 2;
    }
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    break;
  }
  qd::Options options;
  try {
    options = qd::Options::Parse(args, contentDir);
  } catch (const qd::Options::Error& e) {
    std::cerr << "quizdelve: " << e.what() << '\n';
    qd::WebPage::Say(std::string("Quizdelve: ") + e.what());
    qd::WebPage::Finished(2);
    return 2;
  }
  options.UseClockSeedUnlessGiven(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  Runner() = std::make_unique<qd::WebRunner>(std::move(options), fixedFrames);
  Runner()->Start(std::cerr);
  return 0;
}
