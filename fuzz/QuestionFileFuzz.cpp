// The question file: any bytes give questions of four options or more, or one error line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "combat/JSONReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  qd::KRTrivia bank;
  std::string error;
  std::vector<std::string> warnings;
  // A success must hold for each question in the bank, and a failure must come with a message that
  // is one line and not empty.
  if (qd::JSONReader::ParseQuestions(text, "questions/fuzz.json", bank, error, warnings)) {
    for (const qd::KRQuestion& question : bank.trivia)
      if (question.options.size() < qd::KRQuestion::minOptions) qd::fuzz::Broken("a question with too few options");
  } else {
    qd::fuzz::RequireOneLine(error, "error");
    if (error.empty()) qd::fuzz::Broken("a failure without an error line");
    // The bank started out empty, so any question in it now was put there by the read that failed.
    if (!bank.trivia.empty()) qd::fuzz::Broken("a failed file changed the bank");
  }
  // Warnings are checked after success and failure alike.
  for (const std::string& warning : warnings) qd::fuzz::RequireOneLine(warning, "warning");
  return 0;
}
