#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qd {

template <class R>
class RecordBuilder;

// One question of the question file. Nothing changes it after loading.
struct KRQuestion {
  // The answer buttons: a question with fewer options is left out at load (with a warning), so
  // that no combat ever meets one.
  static constexpr size_t minOptions = 4;

  std::string questionID;    // read, used by nothing
  std::string questionType;  // the subject; read, used by nothing
  std::string questionText;  // shown on the question screen
  // Index 0 is the correct option, every other one a wrong one; an option's index here is what
  // the answer button remembers. Only the first four are ever shown.
  std::vector<std::string> options;
  // Read, used by nothing: the correct option is always options[0], whatever this holds.
  int32_t answer = 0;
  // Why the right answer is right, shown after a wrong answer; empty when the file gives none.
  std::string explanation = {};
  // Not in the file: the file the question came from, the bundled bank's content path or a
  // pack's file name. With questionID it names the question across files.
  std::string sourceFile = {};

  static void Reflect(RecordBuilder<KRQuestion>& fields);
};

}  // namespace qd
