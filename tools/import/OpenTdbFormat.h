#pragma once
#include <optional>
#include <string_view>

#include "tools/import/ImportResult.h"
#include "tools/import/TextDecoding.h"

namespace qd::importer {

// An Open Trivia DB answer: {"response_code":0,"results":[{"type":"multiple","difficulty":..,
// "category":..,"question":..,"correct_answer":..,"incorrect_answers":[..]}, ...]}. Its texts
// come in one of three encodings (HTML entities, url3986, base64), found from the text unless
// `encoding` names it. True/false questions are left out, with a count.
ImportResult ImportOpenTdb(std::string_view text, const ImportOptions& options,
                           std::optional<TextEncoding> encoding = std::nullopt);

// The encoding of such a text, as ImportOpenTdb finds it.
TextEncoding DetectOpenTdbEncoding(std::string_view text);

}  // namespace qd::importer
