#pragma once
#include <string_view>

#include "tools/import/ImportResult.h"

namespace qd::importer {

// GIFT, multiple-choice questions only: "::title:: text {=right ~wrong ~wrong ~wrong}",
// "// comment" lines, the escapes \~ \= \# \{ \} \: \\ \n, feedback after "#" (the right
// answer's, else the general "####" one, becomes the explanation), "$CATEGORY: a/b" lines
// (the last step is the category). Other kinds (true/false, short answer, matching,
// numerical, essay, weighted options) are reported and left out.
ImportResult ImportGift(std::string_view text, const ImportOptions& options);

}  // namespace qd::importer
