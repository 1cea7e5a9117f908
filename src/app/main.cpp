// quizdelve: parses the command line, picks the backend and runs the game.
#include <iostream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#ifdef QD_WITH_WINDOW
#include "app/WindowRunner.h"
#endif

#ifndef QD_DEFAULT_CONTENT
#error "QD_DEFAULT_CONTENT must name the bundled content folder"
#endif

// Bad arguments end with exitBadInput and help with 0; otherwise the chosen runner's status
// becomes the process's.
int main(int argc, char** argv) {
  using qd::HeadlessRunner;
  using qd::Options;
  const std::vector<std::string> args(argv + 1, argv + argc);
  Options options;
  try {
    options = Options::Parse(args, Options::DefaultContentDir(QD_DEFAULT_CONTENT));
  } catch (const Options::Error& e) {
    std::cerr << "quizdelve: " << e.what() << '\n';
    return HeadlessRunner::exitBadInput;
  }
  // Checked before the backend is chosen, so help is printed even alongside options this build
  // would refuse.
  if (options.help) {
    std::cout << Options::HelpText();
    return 0;
  }
  // Read here because the options are moved into a runner below.
  const bool drawing = options.screenshotFile || options.frameStatsFile;
#ifdef QD_WITH_WINDOW
  if (!options.headless) return qd::WindowRunner(std::move(options)).Run(std::cerr);
  // Only headless runs get this far, since the window branch above has returned.
  if (drawing) {
    std::cerr << "quizdelve: --screenshot and --frame-stats need the window; a headless run draws nothing\n";
    return HeadlessRunner::exitBadInput;
  }
#else
  if (drawing) {
    std::cerr << "quizdelve: --screenshot and --frame-stats need the window build (QUIZDELVE_WINDOW=ON)\n";
    return HeadlessRunner::exitBadInput;
  }
  // Only a notice: without the window, a run that did not ask for headless still plays headless.
  if (!options.headless) std::cerr << "quizdelve: built without the window (QUIZDELVE_WINDOW=OFF); running headless\n";
#endif
  return HeadlessRunner(std::move(options)).Run(std::cerr);
}
