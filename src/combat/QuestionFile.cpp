/*
 * Turns the JSON text of a question file into KRQuestion records, or into one error line that
 * names the place. ParseQuestionFile drops a byte order mark and hands the text to
 * QuestionFileParser, which walks the root object, the question list and each question in one
 * forward pass, noting which member it is in. A wrong type or broken syntax ends the whole read,
 * while a question that is merely incomplete is dropped with a warning. When simdjson gives no
 * useful position, LocateFault scans the text again to find one.
 */
#include "combat/QuestionFile.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/data/Json.h"
#include "platform/data/Utf8.h"

namespace qd {

namespace {

namespace od = simdjson::ondemand;

constexpr int maxDepth = JsonLimits::maxDepth;
// Longest scalar, in bytes, that an error message quotes whole; Describe cuts longer ones.
constexpr size_t maxQuotedBytes = 40;

std::string TooDeep() { return "nested deeper than " + std::to_string(maxDepth) + " levels"; }

// A value as quoted in an error: "\"ten\"", "2.5", "true", "an object", "a list".
template <class V>
std::string Describe(V& value) {
  od::json_type type;
  if (value.type().get(type)) return "no value";
  if (type == od::json_type::object) return "an object";
  if (type == od::json_type::array) return "a list";
  std::string_view token = value.raw_json_token();
  // The raw token runs up to the next structural character, so the white space after the value has
  // to come off before it is measured and quoted.
  while (!token.empty() &&
         (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r'))
    token.remove_suffix(1);
  if (token.size() <= maxQuotedBytes) return std::string(token);
  // Steps back while the first dropped byte is a UTF-8 continuation byte. If a two-byte character
  // fills bytes 39 and 40, keep goes from 40 to 39 and the character is dropped whole instead of
  // being split.
  size_t keep = maxQuotedBytes;
  while (keep > 0 && (static_cast<unsigned char>(token[keep]) & 0xC0) == 0x80) --keep;  // whole UTF-8 characters
  return std::string(token.substr(0, keep)) + "...";
}

// Wording for players who write packs; codes without a case here fall back to simdjson's own
// message.
std::string CodeReason(simdjson::error_code code) {
  switch (code) {
    case simdjson::TAPE_ERROR:
      return "broken structure: a missing or extra comma, colon, quote or bracket";
    case simdjson::INCOMPLETE_ARRAY_OR_OBJECT:
      return "an object or list that is never closed";
    case simdjson::STRING_ERROR:
      return "a string with a bad escape";
    case simdjson::NUMBER_ERROR:
      return "not a valid number";
    case simdjson::NUMBER_OUT_OF_RANGE:
      return "a number out of range";
    case simdjson::T_ATOM_ERROR:
    case simdjson::F_ATOM_ERROR:
    case simdjson::N_ATOM_ERROR:
      return "not a valid true, false or null";
    case simdjson::UTF8_ERROR:
      return "text that is not valid UTF-8";
    case simdjson::UNESCAPED_CHARS:
      return "a control character inside a string (write it escaped)";
    case simdjson::UNCLOSED_STRING:
      return "a string that is never closed";
    case simdjson::EMPTY:
      return "no JSON in the file";
    case simdjson::TRAILING_CONTENT:
      return "more text after the end of the document";
    default:
      return simdjson::error_message(code);
  }
}

// The place and reason of a fault that simdjson reports without a usable position (its
// first pass runs over the whole text before any value is read). Only runs on broken files.
struct Fault {
  size_t offset;
  std::string reason;
};

// Walks the text with a stack of open brackets and returns the first fault it meets, which may be
// of another kind than `code`. It checks strings, bracket pairs and text after the root, but not
// commas, colons or the spelling of scalars.
Fault LocateFault(std::string_view text, simdjson::error_code code) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = begin + text.size();
  const auto offset = [begin](const unsigned char* p) { return static_cast<size_t>(p - begin); };
  if (code == simdjson::UTF8_ERROR) {
    if (const auto bad = Utf8::FirstInvalid(text)) return {*bad, CodeReason(code)};
  }
  struct Open {
    const unsigned char* at;
    unsigned char closer;
  };
  std::vector<Open> open;
  // Set once the root value is complete; after that anything but white space is trailing content.
  bool rootDone = false;
  for (const unsigned char* p = begin; p < end; ++p) {
    const unsigned char c = *p;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    if (rootDone) return {offset(p), CodeReason(simdjson::TRAILING_CONTENT)};
    if (c == '"') {
      const unsigned char* start = p++;
      while (p < end && *p != '"') {
        if (*p < 0x20) return {offset(p), CodeReason(simdjson::UNESCAPED_CHARS)};
        // A backslash takes the next byte with it, so an escaped quote does not end the string.
        if (*p == '\\') ++p;
        ++p;
      }
      // Reported at the opening quote, since the missing one could belong anywhere after it.
      if (p >= end) return {offset(start), CodeReason(simdjson::UNCLOSED_STRING)};
    } else if (c == '{' || c == '[') {
      open.push_back({p, static_cast<unsigned char>(c == '{' ? '}' : ']')});
    } else if (c == '}' || c == ']') {
      if (open.empty()) return {offset(p), std::string("a '") + static_cast<char>(c) + "' that closes nothing"};
      // For the text [1} the stack expects ']' when '}' comes, so the fault is placed at the '}'.
      if (open.back().closer != c)
        return {offset(p), std::string("a '") + static_cast<char>(c) + "' where '" +
                               static_cast<char>(open.back().closer) + "' was expected"};
      open.pop_back();
    }
    // An empty stack after a token means the root has just ended, either by its last closing
    // bracket or because it is a lone string or scalar.
    if (open.empty()) {
      // A scalar root ends at its last byte; skip the rest of it.
      if (c != '}' && c != ']' && c != '"')
        while (p + 1 < end && *(p + 1) != ' ' && *(p + 1) != '\t' && *(p + 1) != '\n' && *(p + 1) != '\r') ++p;
      rootDone = true;
    }
  }
  // The innermost bracket still open is the one named. The fault itself is placed at the end of
  // the text, where the closer was found missing, and the message carries the line and column of
  // the opener.
  if (!open.empty()) {
    const auto [line, column] = Json::LineColumn(text, offset(open.back().at));
    const char* kind = open.back().closer == '}' ? "object" : "list";
    return {text.size(), std::string("the file ends before the ") + kind + " opened at " + std::to_string(line) + ":" +
                             std::to_string(column) + " is closed"};
  }
  // The scan found nothing wrong itself, as with an empty text, so the original code supplies the
  // reason and the end of the text the place.
  return {text.size(), CodeReason(code)};
}

// Member names the game reads, by the slot each one fills.
struct Names {
  const std::string_view* names;
  size_t count;
};
constexpr std::string_view rootNameList[] = {"trivia"};
constexpr Names rootMembers{rootNameList, 1};
// Tried in this order.
constexpr std::string_view questionNameList[] = {"questionText", "options", "questionID",
                                                 "questionType", "answer",  "explanation"};
constexpr Names questionMembers{questionNameList, 6};
// The order must match questionNameList: Identify returns an index into that table and
// ReadQuestion switches on it by these names.
enum QuestionMember : size_t {
  questionTextMember,
  optionsMember,
  questionIDMember,
  questionTypeMember,
  answerMember,
  explanationMember
};

// Reads a question file straight into records with simdjson's on-demand parser. Every value
// is read, also those of members the game ignores, so a broken file never half-loads. It
// keeps where it is only as far as a message needs: the place comes from the byte offset.
class QuestionFileParser {
 public:
  // `text` must stay readable SIMDJSON_PADDING bytes past its end.
  QuestionFileParser(simdjson::padded_string_view text, const std::string& fileName)
      : text(text), source(text), fileName(fileName) {}

  // Fills `out` as it reads, so after a false return `out` may hold part of the file;
  // ParseQuestionFile passes a local for that reason. The reason for a failure is then in Error().
  bool Parse(KRTrivia& out, std::vector<std::string>& warnings) {
    questions = &out.trivia;
    this->warnings = &warnings;
    // Sets both the capacity and the nesting limit before reading. No place in the text is known
    // yet, hence the null position.
    if (auto code = parser.allocate(text.size(), maxDepth)) return FailCode(code, nullptr);
    if (auto code = parser.iterate(text).get(doc)) return FailCode(code, nullptr);
    const char* rootAt = Here();
    od::object root;
    if (auto code = doc.get_object().get(root)) {
      od::json_type type;
      // Only a wrong type goes on to the friendlier message below; other codes mean the JSON
      // itself is broken. The type is then asked for because a missing value must not be described
      // as a wrong one.
      if (code != simdjson::INCORRECT_TYPE) return FailCode(code, rootAt);
      if (auto broken = doc.type().get(type)) return FailCode(broken, rootAt);
      return Fail(rootAt, "expected an object with a \"trivia\" list, got " + Describe(doc));
    }
    bool sawTrivia = false;
    for (auto entry : root) {
      od::field field;
      if (auto code = std::move(entry).get(field)) return FailCode(code, Here());
      Member member{};
      if (!Identify(field, rootMembers, member)) return false;
      const char* at = Here();
      rootMember = member.name;
      // A repeated "trivia" member is read again, and ReadTrivia clears the list first, so the
      // last one wins.
      if (member.index == 0) {
        sawTrivia = true;
        if (!ReadTrivia(field.value(), at)) return false;
      } else if (!Skip(field.value(), 1, at)) {
        return false;
      }
      // Cleared so that an error at the next key is not blamed on the member just finished.
      rootMember = {};
    }
    if (!sawTrivia) return Fail(rootAt, "no \"trivia\" list of questions");
    const char* rest = nullptr;
    // At the end of the document current_location gives an error; success here means that text is
    // left after the root object.
    if (!doc.current_location().get(rest)) return Fail(rest, CodeReason(simdjson::TRAILING_CONTENT));
    // Also reached when the list had questions but each was refused. It is a warning, not a
    // failure, so the caller gets an empty list.
    if (out.trivia.empty()) warnings.push_back(fileName + ": no questions loaded; a combat has nothing to ask");
    return true;
  }

  const std::string& Error() const { return error; }

 private:
  struct Member {
    std::string_view name;  // text of the file or of the names table
    size_t index;           // into the names table; its size for a member the game ignores
  };

  // Null when the parser has no current place. FailCode then searches the text, and Fail uses its
  // end.
  const char* Here() {
    const char* at = nullptr;
    return doc.current_location().get(at) ? nullptr : at;
  }

  // Which of `names` a member is. Names are compared as written; only a key with an escape in
  // it is unescaped first (known names have none).
  bool Identify(od::field& field, const Names& table, Member& member) {
    const od::raw_json_string key = field.key();
    for (size_t i = 0; i < table.count; ++i)
      if (key.unsafe_is_equal(table.names[i])) {
        member = {table.names[i], i};
        return true;
      }
    // The raw key starts just after its opening quote. The first pass has rejected unclosed
    // strings, so the loop meets either a closing quote or a backslash.
    const char* raw = key.raw();
    const char* close = raw;
    bool escaped = false;
    while (*close != '"') {
      if (*close == '\\') {
        escaped = true;
        break;
      }
      ++close;
    }
    if (!escaped) {
      member = {std::string_view(raw, static_cast<size_t>(close - raw)), table.count};
      return true;
    }
    // One byte back, so that an error points at the opening quote of the key.
    const char* at = raw - 1;
    std::string_view name;
    if (auto code = field.unescaped_key().get(name)) return FailCode(code, at);
    member = {name, table.count};
    for (size_t i = 0; i < table.count; ++i)
      if (name == table.names[i]) member = {table.names[i], i};
    return true;
  }

  bool ReadTrivia(od::value value, const char* at) {
    od::array list;
    if (auto code = value.get_array().get(list)) return FailValue(code, value, at, "a list of questions");
    questions->clear();
    questionIndex = 0;
    for (auto element : list) {
      const char* questionAt = Here();
      od::value item;
      if (auto code = std::move(element).get(item)) return FailCode(code, Here());
      // The record is built in place in the list and taken out again below if it is refused, which
      // spares a copy.
      KRQuestion& question = questions->emplace_back();
      bool hasText = false;
      if (!ReadQuestion(item, questionAt, question, hasText)) return false;
      // Missing options count as zero. The text only has to be present: an empty questionText
      // passes.
      if (question.options.size() < KRQuestion::minOptions || !hasText) {
        warnings->push_back(Refusal(question, hasText, questionAt));
        questions->pop_back();
      }
      // Counts places in the file, not records kept. If the second of three questions is refused,
      // the third is still reported as trivia[2] though it is stored at index 1.
      ++questionIndex;
    }
    // Back to "outside the list", so that messages about later root members carry no index.
    questionIndex = -1;
    return true;
  }

  // Members may come in any order, and a repeated one overwrites the earlier value. `hasText`
  // tells the caller that a questionText was there, which an empty string in the record could not
  // show.
  bool ReadQuestion(od::value& value, const char* at, KRQuestion& question, bool& hasText) {
    od::object object;
    if (auto code = value.get_object().get(object)) return FailValue(code, value, at, "a question object");
    for (auto entry : object) {
      od::field field;
      if (auto code = std::move(entry).get(field)) return FailCode(code, Here());
      Member member{};
      if (!Identify(field, questionMembers, member)) return false;
      const char* valueAt = Here();
      questionMember = member.name;
      od::value& memberValue = field.value();
      bool read = false;
      switch (member.index) {
        case questionTextMember:
          hasText = true;
          read = ReadString(memberValue, valueAt, question.questionText);
          break;
        case optionsMember:
          read = ReadOptions(memberValue, valueAt, question.options);
          break;
        case questionIDMember:
          read = ReadString(memberValue, valueAt, question.questionID);
          break;
        case questionTypeMember:
          read = ReadString(memberValue, valueAt, question.questionType);
          break;
        case answerMember:
          read = ReadAnswer(memberValue, valueAt, question.answer);
          break;
        case explanationMember:
          read = ReadString(memberValue, valueAt, question.explanation);
          break;
        default:
          // Depth 3 counts the root object, the question list and the question around the value.
          read = Skip(memberValue, 3, valueAt);
          break;
      }
      if (!read) return false;
      questionMember = {};
    }
    return true;
  }

  // A string without escapes (nearly all of them) is copied straight from the text: that
  // spares unescaping it into the parser's buffer, and the memory that takes. The first pass
  // has already checked its bytes.
  bool ReadString(od::value& value, const char* at, std::string& out) {
    const std::string_view token = value.raw_json_token();  // up to the next comma or bracket
    if (token.size() >= 2 && token.front() == '"' && std::memchr(token.data() + 1, '\\', token.size() - 1) == nullptr) {
      od::raw_json_string raw;
      // The raw string itself is not used, but the call moves the parser past the value; without
      // it the reader would still stand on this string.
      if (auto code = value.get_raw_json_string().get(raw)) return FailValue(code, value, at, "a string");
      // The last quote in the token closes the string, since only white space can follow it. For
      // "Rome" with a trailing space that quote is at index 5, so 5 - 1 = 4 characters are copied
      // from index 1.
      out.assign(token.data() + 1, token.rfind('"') - 1);
      return true;
    }
    std::string_view read;
    if (auto code = value.get_string().get(read)) return FailValue(code, value, at, "a string");
    // The view points into the parser's buffer, so the text is copied into the record.
    out.assign(read.data(), read.size());
    return true;
  }

  bool ReadOptions(od::value& value, const char* at, std::vector<std::string>& out) {
    od::array list;
    if (auto code = value.get_array().get(list)) return FailValue(code, value, at, "a list of strings");
    // Drops the options of an earlier "options" member of the same question.
    out.clear();
    out.reserve(KRQuestion::minOptions);
    // Lets a message name the element, as in trivia[2].options[1]; the -1 after the loop takes the
    // index out of the path again.
    optionIndex = 0;
    for (auto element : list) {
      const char* optionAt = Here();
      od::value option;
      if (auto code = std::move(element).get(option)) return FailCode(code, Here());
      if (!ReadString(option, optionAt, out.emplace_back())) return false;
      ++optionIndex;
    }
    optionIndex = -1;
    return true;
  }

  // Reads 64 bits first and narrows afterwards, so that a number too large for the field is
  // refused instead of wrapped.
  bool ReadAnswer(od::value& value, const char* at, int32_t& out) {
    int64_t read = 0;
    if (auto code = value.get_int64().get(read)) {
      od::json_type type;
      // A number that is not an integer is a wrong type; one that is not a number at all is broken.
      if ((code == simdjson::INCORRECT_TYPE || code == simdjson::NUMBER_ERROR) && !value.type().get(type) &&
          type == od::json_type::number) {
        double number;
        // Reading it as a double tells the two cases apart: 2.5 succeeds and is reported as a
        // wrong type, while a malformed number fails and is reported as broken.
        if (value.get_double().get(number)) return FailCode(simdjson::NUMBER_ERROR, at);
        code = simdjson::INCORRECT_TYPE;
      }
      return FailValue(code, value, at, "a 32-bit integer");
    }
    // For example 3000000000 fits in 64 bits but is above 2147483647, so it fails with its value
    // in the message.
    if (read < std::numeric_limits<int32_t>::min() || read > std::numeric_limits<int32_t>::max())
      return Fail(at, "expected a 32-bit integer, got " + std::to_string(read));
    out = static_cast<int32_t>(read);
    return true;
  }

  // Reads a value the game ignores, to the end: the file must be valid JSON throughout.
  // `depth` is the number of objects and lists around it.
  bool Skip(od::value value, int depth, const char* at) {
    // The type is judged from the start of the value alone, so each scalar case below still reads
    // its value to prove that it is well formed.
    od::json_type type;
    if (auto code = value.type().get(type)) return FailCode(code, at);
    switch (type) {
      case od::json_type::array: {
        // Checked before the list is entered, which also bounds the recursion of this method.
        if (depth >= maxDepth) return Fail(at, TooDeep());
        od::array list;
        if (auto code = value.get_array().get(list)) return FailCode(code, at);
        for (auto element : list) {
          const char* elementAt = Here();
          od::value item;
          if (auto code = std::move(element).get(item)) return FailCode(code, Here());
          if (!Skip(item, depth + 1, elementAt)) return false;
        }
        return true;
      }
      case od::json_type::object: {
        if (depth >= maxDepth) return Fail(at, TooDeep());
        od::object object;
        if (auto code = value.get_object().get(object)) return FailCode(code, at);
        for (auto entry : object) {
          od::field field;
          if (auto code = std::move(entry).get(field)) return FailCode(code, Here());
          const char* keyAt = field.key().raw() - 1;
          std::string_view key;
          // The key is unescaped only to check its escapes; the result is not used.
          if (auto code = field.unescaped_key().get(key)) return FailCode(code, keyAt);
          const char* memberAt = Here();
          if (!Skip(field.value(), depth + 1, memberAt)) return false;
        }
        return true;
      }
      case od::json_type::string: {
        std::string_view read;
        if (auto code = value.get_string().get(read)) return FailCode(code, at);
        return true;
      }
      case od::json_type::number: {
        double read;
        // The value already looked like a number, so a type error here means a malformed one and
        // is reported as such.
        if (auto code = value.get_double().get(read))
          return FailCode(code == simdjson::INCORRECT_TYPE ? simdjson::NUMBER_ERROR : code, at);
        return true;
      }
      case od::json_type::boolean: {
        bool read;
        // The true, false and null codes share one message in CodeReason, so this one serves for a
        // bad false as well.
        if (value.get_bool().get(read)) return FailCode(simdjson::T_ATOM_ERROR, at);
        return true;
      }
      case od::json_type::null: {
        bool isNull = false;
        // Catches both an error and a value that begins like null but is not.
        if (value.is_null().get(isNull) || !isNull) return FailCode(simdjson::N_ATOM_ERROR, at);
        return true;
      }
    }
    return FailCode(simdjson::TAPE_ERROR, at);
  }

  // Sorts a failed read into broken JSON, reported by its code, and a sound value of the wrong
  // type, reported as what was expected and what was found.
  bool FailValue(simdjson::error_code code, od::value& value, const char* at, std::string_view expected) {
    if (code != simdjson::INCORRECT_TYPE) return FailCode(code, at);
    // No value at all here (a stray comma or bracket) is broken structure, not a wrong type.
    od::json_type type;
    if (auto broken = value.type().get(type)) return FailCode(broken, at);
    return Fail(at, "expected " + std::string(expected) + ", got " + Describe(value));
  }

  // simdjson's faults: those found in its first pass over the text, and an unclosed object or
  // list, carry no position worth giving, so the text is searched for the place.
  bool FailCode(simdjson::error_code code, const char* at) {
    switch (code) {
      case simdjson::UTF8_ERROR:
      case simdjson::UNESCAPED_CHARS:
      case simdjson::UNCLOSED_STRING:
      case simdjson::INCOMPLETE_ARRAY_OR_OBJECT:
      case simdjson::EMPTY:
        // A null position sends these codes to the search below.
        at = nullptr;
        break;
      default:
        break;
    }
    if (at == nullptr) {
      Fault fault = LocateFault(source, code);
      // The place found may lie far from the member being read, so the path is left out of the
      // line.
      error = Line(fault.offset, fault.reason, false);
      return false;
    }
    return Fail(at, CodeReason(code));
  }

  // Returns false so that callers can fail in one return statement. `at` must point into the text
  // or be null, which stands for its end.
  bool Fail(const char* at, const std::string& reason) {
    const size_t offset = at == nullptr ? source.size() : static_cast<size_t>(at - source.data());
    error = Line(offset, reason);
    return false;
  }

  // Builds the warning for a question left out. A missing text is named before too few options, so
  // a question with both faults reports only the first.
  std::string Refusal(const KRQuestion& question, bool hasText, const char* at) const {
    const std::string name = question.questionID.empty() ? "without a questionID" : "'" + question.questionID + "'";
    const std::string problem = !hasText ? "has no questionText"
                                         : "has " + std::to_string(question.options.size()) + " options, at least " +
                                               std::to_string(KRQuestion::minOptions) + " are needed";
    const size_t offset = at == nullptr ? source.size() : static_cast<size_t>(at - source.data());
    return Line(offset, "question " + name + " " + problem + "; left out");
  }

  // "<file>:<line>:<column>: <where>: <reason>", the place being the member being read.
  std::string Line(size_t offset, const std::string& reason, bool withPath = true) const {
    const auto [line, column] = Json::LineColumn(source, offset);
    const std::string path = withPath ? Path() : std::string();
    // The exception object is made only for its formatted message and is not thrown.
    return JsonError(fileName, line, column, path.empty() ? reason : path + ": " + reason).what();
  }

  // Stops at the first part that is not set: trivia, then trivia[2], then trivia[2].options, then
  // trivia[2].options[1].
  std::string Path() const {
    std::string path(rootMember);
    if (questionIndex < 0) return path;
    path += "[" + std::to_string(questionIndex) + "]";
    if (questionMember.empty()) return path;
    path += ".";
    path += questionMember;
    if (optionIndex >= 0) path += "[" + std::to_string(optionIndex) + "]";
    return path;
  }

  simdjson::padded_string_view text;
  // The same bytes as `text`, as a plain view from which offsets, lines and columns are counted.
  std::string_view source;
  // A reference, so the caller's string must outlive the parser.
  const std::string& fileName;
  // The size limit is given here; allocate in Parse fails for a longer text.
  od::parser parser{JsonLimits::maxBytes};
  od::document doc;
  std::vector<KRQuestion>* questions = nullptr;
  std::vector<std::string>* warnings = nullptr;
  std::string error;
  // Where reading is, for messages.
  std::string_view rootMember;
  // Here and in optionIndex, -1 means not inside that list.
  int64_t questionIndex = -1;
  std::string_view questionMember;
  int64_t optionIndex = -1;
};

}  // namespace

bool ParseQuestionFile(simdjson::padded_string_view text, const std::string& fileName, KRTrivia& out,
                       std::string& error, std::vector<std::string>& warnings) {
  // Editors on some systems start UTF-8 files with a byte order mark; it is not JSON.
  constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
  // The capacity shrinks by the same three bytes as the size, so the padding stays as it was: 100
  // bytes with a capacity of 164 become 97 with 161, still 64 to spare. Places in messages count
  // from after the mark.
  if (std::string_view(text).starts_with(byteOrderMark))
    text = simdjson::padded_string_view(text.data() + byteOrderMark.size(), text.size() - byteOrderMark.size(),
                                        text.capacity() - byteOrderMark.size());
  QuestionFileParser parser(text, fileName);
  // Parsing goes into locals, so a failure changes only `error` and a success replaces `out` and
  // `warnings` without touching `error`. Earlier warnings of the caller are overwritten, not added
  // to.
  KRTrivia parsed;
  std::vector<std::string> found;
  if (!parser.Parse(parsed, found)) {
    error = parser.Error();
    return false;
  }
  out = std::move(parsed);
  warnings = std::move(found);
  return true;
}

}  // namespace qd
