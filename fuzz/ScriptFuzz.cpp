// Scripts: any bytes give actions in time order of the file, or one error line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "app/ScriptPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const qd::ScriptPlayer script =
        qd::ScriptPlayer::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.script");
    for (const auto& action : script.Actions())
      if (!(action.t >= 0) || action.line <= 0) qd::fuzz::Broken("an action without a time or a line");
  } catch (const qd::ScriptPlayer::Error& error) {
    qd::fuzz::RequireOneLine(error.what(), "error");
  }
  return 0;
}
