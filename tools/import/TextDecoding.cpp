/*
 * Undoes the encodings that a web source may put around its texts. Decode sends a text to the
 * decoder for its TextEncoding, and EncodingNamed and EncodingName go between that enum and its
 * names. The HTML decoder leaves what it doesn't know as written and so cannot fail, while the
 * percent and base64 decoders give nullopt at the first thing that doesn't fit. Percent and base64
 * results are plain bytes that are not checked for valid UTF-8 here.
 */
#include "tools/import/TextDecoding.h"

#include <array>
#include <cstdint>
#include <utility>

namespace qd::importer {

namespace {

// Writes one to four bytes depending on the size of the code point: 0x3C0 becomes CF 80 and 0x20AC
// becomes E2 82 AC. It checks nothing itself and relies on Entity to have refused surrogates and
// values past 0x10FFFF.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Names from U+00A0 on, in code point order.
constexpr std::array<std::string_view, 96> latin1Names = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// Names are matched with their case, which tells pairs such as "dagger" and "Dagger" or "prime"
// and "Prime" apart.
constexpr std::pair<std::string_view, uint32_t> otherNames[] = {
    {"quot", 0x22},     {"amp", 0x26},      {"apos", 0x27},     {"lt", 0x3C},       {"gt", 0x3E},
    {"OElig", 0x152},   {"oelig", 0x153},   {"Scaron", 0x160},  {"scaron", 0x161},  {"Yuml", 0x178},
    {"fnof", 0x192},    {"circ", 0x2C6},    {"tilde", 0x2DC},   {"Alpha", 0x391},   {"Beta", 0x392},
    {"Gamma", 0x393},   {"Delta", 0x394},   {"Omega", 0x3A9},   {"alpha", 0x3B1},   {"beta", 0x3B2},
    {"gamma", 0x3B3},   {"delta", 0x3B4},   {"epsilon", 0x3B5}, {"theta", 0x3B8},   {"lambda", 0x3BB},
    {"mu", 0x3BC},      {"pi", 0x3C0},      {"sigma", 0x3C3},   {"omega", 0x3C9},   {"ensp", 0x2002},
    {"emsp", 0x2003},   {"thinsp", 0x2009}, {"ndash", 0x2013},  {"mdash", 0x2014},  {"lsquo", 0x2018},
    {"rsquo", 0x2019},  {"sbquo", 0x201A},  {"ldquo", 0x201C},  {"rdquo", 0x201D},  {"bdquo", 0x201E},
    {"dagger", 0x2020}, {"Dagger", 0x2021}, {"bull", 0x2022},   {"hellip", 0x2026}, {"permil", 0x2030},
    {"prime", 0x2032},  {"Prime", 0x2033},  {"lsaquo", 0x2039}, {"rsaquo", 0x203A}, {"euro", 0x20AC},
    {"trade", 0x2122},  {"larr", 0x2190},   {"rarr", 0x2192},   {"infin", 0x221E},  {"asymp", 0x2248},
    {"ne", 0x2260},     {"le", 0x2264},     {"ge", 0x2265},     {"minus", 0x2212},  {"radic", 0x221A},
};

// In latin1Names the position is the value: "eacute" at index 73 gives 0xA0 + 73 = 0xE9. A name
// added or removed in the middle would shift all those after it.
std::optional<uint32_t> NamedEntity(std::string_view name) {
  for (size_t i = 0; i < latin1Names.size(); ++i)
    if (latin1Names[i] == name) return static_cast<uint32_t>(0xA0 + i);
  for (const auto& [known, code] : otherNames)
    if (known == name) return code;
  return std::nullopt;
}

// Gives -1 for anything else; 0 is a real digit, so callers test for a negative value.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code point of "#39", "#x3C0" or a name; nullopt when it is none.
std::optional<uint32_t> Entity(std::string_view body) {
  if (body.empty()) return std::nullopt;
  if (body.front() != '#') return NamedEntity(body);
  body.remove_prefix(1);
  const bool hex = !body.empty() && (body.front() == 'x' || body.front() == 'X');
  if (hex) body.remove_prefix(1);
  // Eight digits at most keep the sum below within 32 bits: FFFFFFFF just fits, and 99999999
  // easily. Leading zeros count towards the eight.
  if (body.empty() || body.size() > 8) return std::nullopt;
  uint32_t code = 0;
  for (const char c : body) {
    const int digit = hex ? HexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (digit < 0) return std::nullopt;
    // "#x3C0" runs through 3, 60 and 960, which is 0x3C0; "#039" gives 39.
    code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
  }
  // No NUL, no surrogate halves, nothing past Unicode.
  if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return std::nullopt;
  return code;
}

// '=' is not a value here, so padding has to be stripped first and one in the middle of a text
// makes the decoding fail.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

// A single pass that never reads its own output again: "&amp;lt;" becomes "&lt;" and not "<", so a
// text is decoded exactly one level.
std::string DecodeHtmlEntities(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      const size_t end = text.find(';', i + 1);
      // At most nine characters may stand between '&' and ';', enough for "#1114111", the largest
      // code point in decimal. In "Tom & Jerry;" the distance is 7, but " Jerry" is no entity, so
      // the '&' is copied as it stands.
      if (end != std::string_view::npos && end - i <= 10) {
        if (const auto code = Entity(text.substr(i + 1, end - i - 1))) {
          AppendUtf8(out, *code);
          // Stops on the ';' because the loop's own ++i then steps over it.
          i = end;
          continue;
        }
      }
    }
    out += text[i];
  }
  return out;
}

// A '+' stays a '+', as only '%' has a meaning in this encoding.
std::optional<std::string> DecodePercent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // The bounds checks make an escape cut off by the end of the text, such as "%4", fail like a
    // wrong digit.
    const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
    const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
    if (high < 0 || low < 0) return std::nullopt;
    // "%CF" gives 12 * 16 + 15 = 207. A character of several bytes comes together from several
    // escapes, one byte each.
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  while (!text.empty() && text.back() == '=') text.remove_suffix(1);
  // One character left over holds only 6 bits, too few for a byte; two or three left over give one
  // or two bytes.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 3 / 4);
  uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    const int value = Base64Value(c);
    if (value < 0) return std::nullopt;
    // `bits` is never cleared: old bits move up and fall off the top, and the 0xFF mask below
    // hides the rest. `count` is the number of low bits not yet written.
    bits = (bits << 6) | static_cast<uint32_t>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      // "SGk=" loses its padding and brings 18 bits: "H" comes out after the second character with
      // 4 bits left, "i" after the third with 2 left, and those are dropped.
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

// Only Url3986 and Base64 can give nullopt; None returns a copy of the text.
std::optional<std::string> Decode(std::string_view text, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Html:
      return DecodeHtmlEntities(text);
    case TextEncoding::Url3986:
      return DecodePercent(text);
    case TextEncoding::Base64:
      return DecodeBase64(text);
    case TextEncoding::None:
      break;
  }
  return std::string(text);
}

// Names must match exactly, in lower case. "default" is a second name for Html, which EncodingName
// gives back as "html".
std::optional<TextEncoding> EncodingNamed(std::string_view name) {
  if (name == "html" || name == "default") return TextEncoding::Html;
  if (name == "url3986") return TextEncoding::Url3986;
  if (name == "base64") return TextEncoding::Base64;
  if (name == "none") return TextEncoding::None;
  return std::nullopt;
}

const char* EncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Html:
      return "html";
    case TextEncoding::Url3986:
      return "url3986";
    case TextEncoding::Base64:
      return "base64";
    case TextEncoding::None:
      break;
  }
  return "none";
}

}  // namespace qd::importer
