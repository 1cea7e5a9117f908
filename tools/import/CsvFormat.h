#pragma once
#include <string_view>

#include "tools/import/ImportResult.h"

namespace qd::importer {

// CSV with a header row naming the columns: question, right, wrong1, wrong2, wrong3 (more
// wrongN columns are allowed), and optionally explanation and category; names in any case and
// order, other columns ignored. RFC 4180 quoting ("a ""quoted"" word", line breaks inside
// quotes), LF or CRLF, UTF-8 with or without a byte order mark. A header without commas but
// with semicolons (spreadsheets in many countries) makes ';' the separator.
ImportResult ImportCsv(std::string_view text, const ImportOptions& options);

}  // namespace qd::importer
