#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/import/ImportResult.h"
#include "tools/import/TextDecoding.h"

namespace qd::importer {

enum class Format { OpenTdb, OpenTriviaQa, Aiken, Gift, Csv, Game };

std::optional<Format> FormatNamed(std::string_view name);
const char* FormatName(Format format);

// The format of a file from its extension, then from its content.
Format DetectFormat(const std::filesystem::path& file, std::string_view text);

// Reads `text` as `format`. The game's own question file is read by the game's reader, so
// what passes here loads in the game. Never throws for bad input.
ImportResult ImportText(std::string_view text, Format format, const ImportOptions& options,
                        std::optional<TextEncoding> encoding = std::nullopt);

// The game's question file for these questions: {"trivia":[...]}, one question per line,
// valid UTF-8 (the importers only pass valid UTF-8 on).
std::string WriteQuestionFile(const std::vector<KRQuestion>& questions);

}  // namespace qd::importer
