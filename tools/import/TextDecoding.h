#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace qd::importer {

// The encodings a web source may wrap its texts in.
enum class TextEncoding { Html, Url3986, Base64, None };

// "&quot;", "&#039;", "&#x3C0;", "&eacute;": named entities of HTML 4 Latin-1 and the common
// punctuation ones; an unknown entity stays as written.
std::string DecodeHtmlEntities(std::string_view text);
// "%20", "%CF%80"; nullopt on a '%' not followed by two hex digits.
std::optional<std::string> DecodePercent(std::string_view text);
// Standard alphabet, padding optional; nullopt on anything else.
std::optional<std::string> DecodeBase64(std::string_view text);

// Decodes one text; nullopt when it is not in that encoding.
std::optional<std::string> Decode(std::string_view text, TextEncoding encoding);

std::optional<TextEncoding> EncodingNamed(std::string_view name);
const char* EncodingName(TextEncoding encoding);

}  // namespace qd::importer
