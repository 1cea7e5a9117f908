#pragma once
#include <simdjson.h>

#include <string>
#include <vector>

#include "combat/KRTrivia.h"

namespace qd {

// Parses a whole question file: {"trivia": [{"questionText": .., "options": [..], "questionID":
// .., "questionType": .., "answer": ..}, ..]}; other members are read (the file must be valid
// JSON throughout) and ignored. `text` must stay readable SIMDJSON_PADDING bytes past its end;
// a leading UTF-8 byte order mark is skipped. The size limit is the caller's to check.
//
// On success `out` is replaced by the file's questions in file order and `warnings` holds one
// line per question left out (fewer than KRQuestion::minOptions options, or no questionText),
// and one if none is left. On failure `out` is untouched and `error` is one line
// "<fileName>:<line>:<column>: <member path>: <reason>" (1-based, columns count bytes), the
// place being that of the fault even where the JSON library reports none. `fileName` only
// labels the lines.
bool ParseQuestionFile(simdjson::padded_string_view text, const std::string& fileName, KRTrivia& out,
                       std::string& error, std::vector<std::string>& warnings);

}  // namespace qd
