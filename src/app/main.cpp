// quizdelve: parses the command line, picks the backend and runs the game.
#include <iostream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/Options.h"

#ifndef QD_DEFAULT_CONTENT
#error "QD_DEFAULT_CONTENT must name the bundled content folder"
#endif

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
  if (options.help) {
    std::cout << Options::HelpText();
    return 0;
  }
  if (options.screenshotFile) {
    std::cerr << "quizdelve: --screenshot needs the window build; a headless run draws nothing\n";
    return HeadlessRunner::exitBadInput;
  }
  if (!options.headless) std::cerr << "quizdelve: the window build is not there yet; running headless\n";
  if (options.bot) std::cerr << "quizdelve: --bot: the built-in player arrives with the combat; running without it\n";
  return HeadlessRunner(std::move(options)).Run(std::cerr);
}
