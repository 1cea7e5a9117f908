#pragma once
#include <string_view>

#include "tools/import/ImportResult.h"

namespace qd::importer {

// Aiken: a question on one line, options "A. text" or "A) text", then "ANSWER: X"; questions
// apart by blank lines.
ImportResult ImportAiken(std::string_view text, const ImportOptions& options);

// OpenTriviaQA: "#Q question" (it may run on over more lines), "^ right answer", then one
// option per line "A text", "B text", ...; the right answer is one of them.
ImportResult ImportOpenTriviaQa(std::string_view text, const ImportOptions& options);

}  // namespace qd::importer
