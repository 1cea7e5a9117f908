#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace qd::importer {

// The quizdelve-import command: `args` without the program name. Returns the exit status:
// 0 done, 2 when an input cannot be used, no question is left, an option is wrong or the
// output cannot be written (then nothing is written).
int RunImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

const char* ImportUsage();

}  // namespace qd::importer
