// The JSON layer: any bytes either parse or give one error line with a place in the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/data/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const nlohmann::json doc = qd::Json::Parse(text, "fuzz.json");
    // What parsed must come back the same through the game's own writer.
    const std::string again = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict) == again &&
        qd::Json::Parse(again, "again.json") != doc)
      qd::fuzz::Broken("a parsed document does not read back the same");
    if (text.find('\0') != std::string_view::npos) qd::fuzz::Broken("a text with a NUL byte parsed");
  } catch (const qd::JsonError& error) {
    qd::fuzz::RequireOneLine(error.what(), "error");
    if (error.Line() <= 0 && size <= qd::JsonLimits::maxBytes) qd::fuzz::Broken("a syntax error without a place");
  }
  return 0;
}
