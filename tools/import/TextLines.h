#pragma once
#include <string_view>
#include <vector>

#include "tools/import/QuestionCollector.h"

namespace qd::importer {

// A line-based input's lines, numbered from 1, without their line ends (LF, CRLF or CR) and
// without a leading byte order mark.
struct TextLine {
  int number;
  std::string_view text;
};

// Splits `text` into lines after checking that it is text at all: bad UTF-8 or a NUL byte is a
// fatal problem at its place, and then no lines are given.
bool SplitLines(std::string_view text, QuestionCollector& collector, std::vector<TextLine>& lines);

// Drops a UTF-8 byte order mark.
std::string_view WithoutByteOrderMark(std::string_view text);

// Checks the whole text: a fatal problem at the first bad byte, false then.
bool CheckText(std::string_view text, QuestionCollector& collector);

}  // namespace qd::importer
