// The command line: the input is the arguments, one per line; any of them parse or give one
// error line, and whatever parsed makes sense.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  try {
    const qd::Options options = qd::Options::Parse(args, "content");
    if (!(options.seconds >= 0) || options.FrameCount() < 0) qd::fuzz::Broken("a run of negative length");
  } catch (const qd::Options::Error& error) {
    qd::fuzz::RequireOneLine(error.what(), "error");
  }
  return 0;
}
