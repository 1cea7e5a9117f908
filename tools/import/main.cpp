/*
 * Passes the arguments without the program name to RunImportCommand, whose result becomes the exit
 * status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/import/ImportCommand.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return qd::importer::RunImportCommand(args, std::cout, std::cerr);
}
