// The preference file: any bytes load as a store (a damaged file moved aside, every line of the
// log one line), and a store that loads, saves and loads again holds the same values.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/data/PrefsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qd::fuzz::LogLines logLines;
  static const std::filesystem::path folder = qd::fuzz::ScratchFolder("prefs");
  for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
  const std::filesystem::path file = folder / "prefs.json";
  qd::fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));

  const qd::PrefsStore first(file);
  const auto values = first.All();
  const bool keptAsIs = std::filesystem::exists(file);
  if (!keptAsIs && !std::filesystem::exists(folder / "prefs.json.damaged-1"))
    qd::fuzz::Broken("a file that did not load was not kept aside");
  {
    qd::PrefsStore second(file);
    if (second.All() != values) qd::fuzz::Broken("loading the same file twice gave different values");
    // A write rewrites the whole file from what was loaded.
    second.SetInt("fuzz.written", 7);
  }
  const qd::PrefsStore third(file);
  auto expected = values;
  bool found = false;
  for (auto& [key, value] : expected)
    if (key == "fuzz.written") {
      value = 7;
      found = true;
    }
  if (!found) {
    expected.emplace_back("fuzz.written", 7);
    std::sort(expected.begin(), expected.end());
  }
  if (third.All() != expected) qd::fuzz::Broken("a store that loaded, saved and loaded again changed its values");
  return 0;
}
